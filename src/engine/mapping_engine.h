#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/engine_ports.h"
#include "engine/mapping_types.h"
#include "platform/mouse_hook.h"

namespace quorvane::engine {

// The mapping engine: the nine rows, the learned side keys, arming, the
// gate's verdict on the window in front, the wheel latches, which presses
// were swallowed, the delayed clicks and the learning of a side key. Mouse
// events come in through the hook, each with its moment; key strokes and
// clicks go out through the ports. Time is data: advance(now) does what has
// come due, and nextDeadline() says when that will next be. All calls come
// from one thread: the one the hook runs on.
class MappingEngine final : public platform::MouseHookHandler {
 public:
  MappingEngine(InputSink& sink, KeyboardState& keyboard);
  MappingEngine(const MappingEngine&) = delete;
  MappingEngine& operator=(const MappingEngine&) = delete;

  // --- the hook
  platform::HookVerdict onMouseEvent(const platform::MouseEvent& event) override;

  // --- time
  // Does what has come due by `now`: delayed clicks, the end of a wheel
  // latch, a second of the learning countdown.
  void advance(Micros now);
  // The next moment advance() has something to do; none while nothing waits.
  std::optional<Micros> nextDeadline() const;

  // --- configuration, in force from the next event
  void configure(const EngineConfig& config);
  const EngineConfig& config() const { return config_; }
  void setSideKeys(const SideKeys& keys);
  // The slots as the hook uses them now: while one is learned the others are empty.
  const SideKeys& sideKeys() const { return slots_; }
  // The slots as they are kept: while one is learned, the others as they
  // were and the learned one empty until it is captured.
  SideKeys keptSideKeys() const;
  // Asked by the hook when the window in front may have changed before the
  // gate heard of it. Without one, the gate's word alone counts.
  void setForegroundProbe(ForegroundProbe* probe) { probe_ = probe; }

  // --- arming and the gate
  // Started: events a row could take are mapped where the gate is open.
  void start();
  // Stopped: nothing is mapped any more and a click still waiting for its
  // delay is dropped.
  void stop();
  bool started() const { return started_; }
  // The gate's verdict on the window in front. A click waiting for its delay
  // is dropped when its window is no longer in front as a target.
  void setForeground(const ForegroundState& state);
  const ForegroundState& foreground() const { return foreground_; }
  bool gateOpen() const { return foreground_.target; }
  // True once after an event found another window in front than the gate's:
  // that event passed, and the gate should look again.
  bool takeForegroundRecheck();
  // A swallowed press waits for its release: the hook must stay until then,
  // or the release would reach the window without its press.
  bool holdsPresses() const;
  // Gives up on those releases (the hook is going regardless).
  void forgetPresses() { pressSwallowed_ = {}; }

  // --- learning a side key
  // Starts learning `slot` at `now`: its old pair is forgotten, the other
  // slots are held aside so that none fires, and the next side input, in
  // any window, is captured. False (and nothing changes) while learning
  // runs or for a bad slot.
  bool beginLearning(int slot, Micros now);
  // Ends learning now, with the other slots restored (exit, session end).
  void endLearning();
  const LearningState& learning() const { return learning_; }

  // --- for the window and the tests
  // A row takes its input only when it would send a key or perform a click.
  bool rowBound(int row) const;
  std::int32_t rowAction(int row) const;
  bool wheelLatched(bool up) const { return (up ? wheelUpUntil_ : wheelDownUntil_).has_value(); }
  // When the hook last saw the user's own mouse (the event's time stamp).
  std::optional<std::uint32_t> lastUserEventTime() const { return lastUserEventTime_; }
  // Whether a row's click is waiting for its delay.
  bool clickPending(int row) const;

 private:
  // Buttons whose press was swallowed, so that their release is swallowed
  // too and no application sees a release without its press: left, right,
  // middle, side 1, side 2.
  enum PressRecord { LeftPress, RightPress, MiddlePress, Side1Press, Side2Press, PressRecordCount };
  // A row's click waiting for its delay, and the window it is meant for.
  struct PendingClick {
    Micros due = 0;
    std::uintptr_t window = 0;
  };

  bool armed() const { return started_ && !injecting_; }
  bool bypassKeyHeld();
  bool couldBeMapped(const platform::MouseEvent& event) const;
  bool isSideInput(std::uint32_t message) const;
  bool foregroundMoved();
  platform::HookVerdict passUnmapped(const platform::MouseEvent& event);
  platform::HookVerdict releaseOfSwallowedPress(const platform::MouseEvent& event);
  platform::HookVerdict buttonDown(int row, PressRecord record, Micros now);
  platform::HookVerdict wheel(const platform::MouseEvent& event);
  platform::HookVerdict sideKey(const platform::MouseEvent& event);
  void capture(const platform::MouseEvent& event);
  bool dispatchRow(int row, Micros now);
  void performAction(int row);
  void finishLearning();
  void dropPendingClicks() { pending_ = {}; }
  static std::optional<PressRecord> releaseRecord(const platform::MouseEvent& event);
  static std::optional<PressRecord> sideButtonRecord(std::int32_t mouseData);

  InputSink& sink_;
  KeyboardState& keyboard_;
  ForegroundProbe* probe_ = nullptr;

  EngineConfig config_;
  std::optional<Micros> delay_;  // the configured delay; none when unusable
  SideKeys slots_{};
  SideKeys heldAside_{};  // the other slots while one is learned
  bool started_ = false;
  ForegroundState foreground_;
  bool recheckForeground_ = false;
  bool injecting_ = false;  // the engine's own clicks are going out: everything passes
  std::optional<Micros> wheelUpUntil_;
  std::optional<Micros> wheelDownUntil_;
  std::array<bool, PressRecordCount> pressSwallowed_{};
  std::array<std::optional<PendingClick>, RowCount> pending_{};
  LearningState learning_;
  Micros learningSince_ = 0;
  std::optional<std::uint32_t> lastUserEventTime_;
};

}  // namespace quorvane::engine

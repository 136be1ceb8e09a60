#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/engine_ports.h"
#include "engine/mapping_types.h"
#include "platform/mouse_hook.h"

namespace quorvane::engine {

// The mapping engine: the nine rows, the learned side keys, arming, the
// target gate's decision, the wheel latches, which presses were swallowed and
// the learning of a side key. Mouse events come in through the hook; key
// strokes, clicks and row delays go out through the ports. All calls come
// from one thread: the one the hook runs on.
class MappingEngine final : public platform::MouseHookHandler {
 public:
  MappingEngine(InputSink& sink, KeyboardState& keyboard, DelayScheduler& delays);
  MappingEngine(const MappingEngine&) = delete;
  MappingEngine& operator=(const MappingEngine&) = delete;

  // --- the hook
  platform::HookVerdict onMouseEvent(const platform::MouseEvent& event) override;

  // --- configuration
  // Key codes, the wheel latch and the delay take effect at once; the rows'
  // actions at the next tick, as the action lists are read on the tick.
  void configure(const EngineConfig& config);
  const EngineConfig& config() const { return config_; }
  void setSideKeys(const SideKeys& keys);
  const SideKeys& sideKeys() const { return slots_; }
  void setForegroundGate(ForegroundGate* gate) { gate_ = gate; }
  void setLearningListener(LearningListener* listener) { learningListener_ = listener; }

  // --- arming and the gate
  // Started: events a row could take are mapped (where the gate is open).
  void start();
  void stop();
  bool started() const { return started_; }
  // The gate's decision for the window in front. Held open while a side key
  // is learned; followed while started; kept as it was while stopped.
  void updateGate(bool foregroundIsTarget);
  bool gateOpen() const { return gateOpen_; }

  // --- timers
  // The 400 ms tick: ages the wheel latches and takes over the rows' actions.
  void tick();
  // Only the second half of the tick: the configured actions become the rows' actions.
  void takeOverActions() { actions_ = config_.actions; }
  // A row's delay ran out: its click now.
  void fireDelayedRow(int row);

  // --- learning a side key
  // Starts learning `slot`: its old pair is forgotten, the other slots are
  // held aside so that none fires and the first side input is captured.
  // False (and nothing changes) while learning runs or for a bad slot.
  bool beginLearning(int slot);
  // The one-second countdown; learning ends after the sixth tick.
  void learningTick();
  // Ends learning now, with the other slots restored (exit, session end).
  void endLearning();
  const LearningState& learning() const { return learning_; }

  // --- for the window and the tests
  // A row takes its input only when it would send a key or perform a click.
  bool rowBound(int row) const;
  std::int32_t rowAction(int row) const;
  bool wheelLatched(bool up) const { return up ? wheelUp_.latched : wheelDown_.latched; }
  // When the hook last saw the user's own mouse (the event's time stamp).
  std::optional<std::uint32_t> lastUserEventTime() const { return lastUserEventTime_; }

 private:
  struct Latch {
    bool latched = false;
    int ticks = 0;
  };
  // Buttons whose press was swallowed, so that their release is swallowed
  // too and no application sees a release without its press: left, right,
  // middle, side 1, side 2.
  enum PressRecord { LeftPress, RightPress, MiddlePress, Side1Press, Side2Press, PressRecordCount };

  bool armed() const { return started_ && !injecting_; }
  bool bypassKeyHeld();
  bool couldBeMapped(const platform::MouseEvent& event) const;
  platform::HookVerdict passUnmapped(const platform::MouseEvent& event);
  platform::HookVerdict buttonDown(int row, PressRecord record);
  platform::HookVerdict buttonUp(int row, PressRecord record);
  platform::HookVerdict wheel(const platform::MouseEvent& event);
  platform::HookVerdict sideKey(const platform::MouseEvent& event);
  platform::HookVerdict sideRelease(const platform::MouseEvent& event);
  void capture(const platform::MouseEvent& event);
  bool dispatchRow(int row);
  void performAction(int row);
  void finishLearning();
  static void age(Latch& latch);
  static std::optional<PressRecord> sideButtonRecord(std::int32_t mouseData);

  InputSink& sink_;
  KeyboardState& keyboard_;
  DelayScheduler& delays_;
  ForegroundGate* gate_ = nullptr;
  LearningListener* learningListener_ = nullptr;

  EngineConfig config_;
  std::optional<int> delayMs_;  // the configured delay, whole milliseconds; none when unusable
  std::array<std::int32_t, RowCount> actions_{};
  SideKeys slots_{};
  SideKeys heldAside_{};  // the other slots while one is learned
  bool started_ = false;
  bool gateOpen_ = false;
  bool injecting_ = false;  // the engine's own clicks are going out: everything passes
  Latch wheelUp_;
  Latch wheelDown_;
  std::array<bool, PressRecordCount> pressSwallowed_{};
  LearningState learning_;
  std::optional<std::uint32_t> lastUserEventTime_;
};

}  // namespace quorvane::engine

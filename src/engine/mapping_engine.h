#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/key_ledger.h"
#include "engine/mapping_types.h"
#include "platform/mouse_hook.h"

namespace quorvane::engine {

// The mapping engine: the rows (the main ones, and a game's own while it is
// in front), the learned side keys, arming, the gate's verdict on the window
// in front, the wheel latches, which presses were swallowed, the keys it
// holds down, the delayed clicks and repeat strokes, and the learning of a
// side key. Mouse events come in through the hook, each with its moment;
// keys and clicks go out through the ports. Time is data: advance(now) does
// what has come due, and nextDeadline() says when that will next be. All
// calls come from one thread: the one the hook runs on.
//
// Every key it presses and has not released is written in one ledger, and
// every way out (the button's release, the gate closing, another window in
// front, stop, learning, exit, the hook going) drains it through the same
// path: no key is ever left down.
class MappingEngine final : public platform::MouseHookHandler {
 public:
  MappingEngine(InputSink& sink, KeyboardState& keyboard);
  MappingEngine(const MappingEngine&) = delete;
  MappingEngine& operator=(const MappingEngine&) = delete;

  // --- the hook
  platform::HookVerdict onMouseEvent(const platform::MouseEvent& event) override;

  // --- time
  // Does what has come due by `now`: delayed clicks, repeat strokes, the end
  // of a wheel latch, a second of the learning countdown.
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
  // Without one, a delayed click counts from its event's moment.
  void setClock(Clock* clock) { clock_ = clock; }

  // --- arming and the gate
  // Started: events a row could take are mapped where the gate is open.
  void start();
  // Stopped: nothing is mapped any more, every key held is released and a
  // click still waiting for its delay is dropped.
  void stop();
  bool started() const { return started_; }
  // The gate's verdict on the window in front, whose game's own rows (if it
  // has them) take over from the next event. When another window comes in
  // front or the gate closes, the keys held are released and a click
  // waiting for its delay is dropped.
  void setForeground(const ForegroundState& state);
  const ForegroundState& foreground() const { return foreground_; }
  bool gateOpen() const { return foreground_.target; }
  // True once after an event found another window in front than the gate's:
  // that event passed, and the gate should look again.
  bool takeForegroundRecheck();
  // A swallowed press waits for its release: the hook must stay until then,
  // or the release would reach the window without its press.
  bool holdsPresses() const;
  // Gives up on those releases (the hook is going regardless); what they
  // held is released now.
  void forgetPresses();
  // Releases every key held, the key first and then its modifiers, and ends
  // every repeat (exit, session end, a fresh hook).
  void releaseAll();
  // The keys held down now, in the order they went down.
  std::vector<std::uint8_t> heldKeys() const;

  // --- learning a side key
  // Starts learning `slot` at `now`: every key held is released, its old
  // pair is forgotten, the other slots are held aside so that none fires,
  // and the next side input, in any window, is captured. False (and nothing
  // changes) while learning runs or for a bad slot.
  bool beginLearning(int slot, Micros now);
  // Ends learning now, with the other slots restored (exit, session end).
  void endLearning();
  const LearningState& learning() const { return learning_; }

  // --- for the window and the tests
  // A row takes its input only when it would send a key or perform a click;
  // asked of the rows in force for the window in front.
  bool rowBound(int row) const;
  std::int32_t rowAction(int row) const;
  // The rows in force: the game's own, or the main ones.
  const RowSet& rows() const { return *rows_; }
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
  // Who holds a key in the ledger: a button's record, a tap that releases
  // it before it returns, or a row's tap held for the press time.
  static constexpr std::uint8_t TapOwner = PressRecordCount;
  static constexpr std::uint8_t TimedTapOwner(int row) { return static_cast<std::uint8_t>(TapOwner + 1 + row); }
  // A tap held for the press time: when it goes up, and the window its
  // click (which follows the up) is meant for.
  struct TimedTap {
    Micros until = 0;
    std::uintptr_t window = 0;
    bool click = false;
  };
  // A button whose row tells a tap from a long and a double press: where it
  // stands between its press and the action it gives.
  struct MultiPress {
    enum class Phase : std::uint8_t {
      Idle,
      Down,        // pressed: a tap if released before the long press
      LongHeld,    // the long key is down until the release
      DoubleHeld,  // the double key is down until the release
      Waiting,     // released: a second press before `due` is a double press
    };
    Phase phase = Phase::Idle;
    int row = 0;
    std::optional<Micros> due;  // the long press (Down), the end of the wait (Waiting)
  };
  // The strokes of a repeat row while its button is held.
  struct Repeat {
    Micros next = 0;
    std::uint8_t vk = 0;
    bool realScanCode = false;
  };

  bool armed() const { return started_ && !injecting_; }
  bool bypassKeyHeld();
  bool couldBeMapped(const platform::MouseEvent& event) const;
  bool isSideInput(std::uint32_t message) const;
  bool foregroundMoved();
  platform::HookVerdict passUnmapped(const platform::MouseEvent& event);
  platform::HookVerdict releaseOfSwallowedPress(const platform::MouseEvent& event);
  platform::HookVerdict buttonDown(int row, PressRecord record, Micros now);
  const RowSet& rowsFor(const std::string& game) const;
  platform::HookVerdict wheel(const platform::MouseEvent& event);
  platform::HookVerdict sideKey(const platform::MouseEvent& event);
  void capture(const platform::MouseEvent& event);
  // Fires a row: its key as its mode says (a button's record holds or
  // repeats; anything else taps), then its click, at once or after the delay.
  bool dispatchRow(int row, Micros now, std::optional<PressRecord> record);
  void performAction(int row);
  // Presses a key for `owner` (once, however many owners hold it).
  void press(std::uint8_t vk, std::uint8_t owner, bool realScanCode);
  // Releases what `owner` holds, the last pressed first.
  void release(std::uint8_t owner);
  void pressModifiers(std::uint8_t vk, std::uint8_t mods, std::uint8_t owner, bool realScanCode);
  void stroke(std::uint8_t vk, bool realScanCode);
  void fireRepeats(Micros now);
  // The long and double presses: a button of such a row pressed, released,
  // and their deadlines.
  bool multiPressDown(int row, PressRecord record, Micros now);
  void multiPressUp(PressRecord record, Micros now);
  void fireMultiPresses(Micros now);
  void fireTimedTaps(Micros now);
  void sendTap(int row, Micros now);
  void finishTimedTap(int row, Micros now);
  void scheduleClick(int row, Micros now);
  void pressChord(std::int32_t key, std::uint8_t mods, std::uint8_t owner);
  void finishLearning();
  void dropPendingClicks() { pending_ = {}; }
  static std::optional<PressRecord> releaseRecord(const platform::MouseEvent& event);
  static std::optional<PressRecord> sideButtonRecord(std::int32_t mouseData);

  InputSink& sink_;
  KeyboardState& keyboard_;
  ForegroundProbe* probe_ = nullptr;
  Clock* clock_ = nullptr;

  EngineConfig config_;
  const RowSet* rows_ = &config_;  // in force: into config_, never dangling
  std::optional<Micros> delay_;    // the delay of the rows in force; none when unusable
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
  KeyLedger ledger_;
  std::array<std::optional<TimedTap>, RowCount> timedTaps_{};
  std::array<MultiPress, PressRecordCount> multi_{};
  std::array<std::optional<Repeat>, PressRecordCount> repeats_{};
  LearningState learning_;
  Micros learningSince_ = 0;
  std::optional<std::uint32_t> lastUserEventTime_;
};

}  // namespace quorvane::engine

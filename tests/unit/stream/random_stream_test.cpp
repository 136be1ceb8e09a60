// Hundreds of thousands of random mouse events mixed with everything else
// that changes the engine's state at run time (bindings, the window in
// front, start and stop, the hook lost or refused, bypass keys, learning,
// the window's timers, both timings of the program's own clicks), with the
// engine's promises checked after every single step against a model of what
// it should do.
//
// A failure names its seed; QUORVANE_STREAM_SEED=<seed> replays just that run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"
#include "platform/sim/hook_record.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::RowCount;
using engine::SideKey;
using engine::SideKeys;
using engine::SlotCount;
using sim::InputEvent;

constexpr int BypassKeys[] = {VK_LSHIFT_, VK_LCONTROL_, VK_LMENU_};
constexpr int OtherModifiers[] = {161, 163, 165};  // right-hand keys: no bypass

// What one step did, kept in a short ring for the failure report.
struct Trace {
  const char* what = "";
  std::int64_t a = 0;
  std::int64_t b = 0;
};

bool PassesFirst(std::uint32_t m) {
  return m == WM_MOUSEMOVE_ || m == WM_LBUTTONDBLCLK_ || m == WM_RBUTTONDBLCLK_ || m == WM_MBUTTONDBLCLK_ || m == 33;
}
// Left, right, middle: 0..2; -1 for any other message.
int ButtonOf(std::uint32_t m) {
  switch (m) {
    case WM_LBUTTONDOWN_:
    case WM_LBUTTONUP_: return 0;
    case WM_RBUTTONDOWN_:
    case WM_RBUTTONUP_: return 1;
    case WM_MBUTTONDOWN_:
    case WM_MBUTTONUP_: return 2;
    default: return -1;
  }
}
bool IsPress(std::uint32_t m) { return m == WM_LBUTTONDOWN_ || m == WM_RBUTTONDOWN_ || m == WM_MBUTTONDOWN_; }
// Side button 1 or 2 from the high word: 0 or 1; -1 for anything else.
int SideButtonOf(std::int32_t mouseData) {
  const std::uint32_t n = static_cast<std::uint32_t>(mouseData) >> 16;
  return n == 1 || n == 2 ? static_cast<int>(n) - 1 : -1;
}
// Messages that go the side-key way: learned, or matched against the slots.
bool SideWay(std::uint32_t m) {
  return !PassesFirst(m) && ButtonOf(m) < 0 && m != WM_MOUSEWHEEL_ && m != WM_XBUTTONUP_;
}

class Stream : engine::ForegroundGate, engine::LearningListener {
 public:
  explicit Stream(std::uint64_t seed) : rng_(seed) {
    rig_.engine.setForegroundGate(this);
    rig_.engine.setLearningListener(this);
    tick_.attachHost(&rig_.clock);
    tick_.setInterval(400);
    tick_.setEnabled(true);
    tick_.onTimer = [this] { Tick(); };
    learnTimer_.attachHost(&rig_.clock);
    learnTimer_.setInterval(1000);
    learnTimer_.onTimer = [this] { LearnTick(); };
    rig_.delayClicks(false, 200);
  }

  // Runs `steps` random steps; returns the first broken promise, or "".
  std::string run(int steps) {
    for (step_ = 0; step_ < steps && failure_.empty(); ++step_) {
      one();
      checkAlways();
      if (rig_.input.injected().size() > 4096 || rig_.input.applications().size() > 4096) {
        countDelivered();
        rig_.input.clearLogs();
        injectedSeen_ = deliveredSeen_ = 0;
      }
    }
    return failure_;
  }

 private:
  EngineRig rig_;
  forms::Timer tick_{"TimerAD"};
  forms::Timer learnTimer_{"TimerCustom"};
  std::mt19937_64 rng_;
  int step_ = 0;
  std::string failure_;
  std::array<Trace, 24> ring_{};

  // --- the model
  bool started_ = false;            // the window's run state
  bool hooked_ = false;             // the engine's hook is in the chain
  bool foregroundIsTarget_ = true;  // what the gate finds for the window in front
  bool foregroundMoved_ = false;    // since the gate last decided
  bool gate_ = false;
  std::array<std::int32_t, RowCount> actionsInForce_{};
  struct Latch {
    bool latched = false;
    int ticks = 0;  // ticks since it was set
  };
  std::array<Latch, 2> latches_{};  // up, down
  std::array<bool, 3> pressSwallowed_{};
  std::array<bool, 2> sidePressSwallowed_{};
  bool learning_ = false;
  int learnSlot_ = 0;
  int learnTicks_ = 0;
  SideKeys heldAside_{};  // what comes back when learning ends

  // --- the step under way
  bool inMouseEvent_ = false;
  bool captureExpected_ = false;
  bool captured_ = false;
  MouseStep current_{};
  std::size_t injectedAtStepStart_ = 0;

  std::size_t injectedSeen_ = 0;  // log entries already checked
  std::size_t deliveredSeen_ = 0;
  std::int64_t ownInjected_ = 0;   // the program's mouse events injected ...
  std::int64_t ownDelivered_ = 0;  // ... and those that reached the applications

  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  template <class T, std::size_t N>
  T pickOf(const T (&items)[N]) {
    return items[pick(static_cast<int>(N))];
  }
  void note(const char* what, std::int64_t a = 0, std::int64_t b = 0) {
    ring_[static_cast<std::size_t>(step_) % ring_.size()] = {what, a, b};
  }

  void fail(const std::string& why) {
    if (!failure_.empty()) return;
    std::ostringstream out;
    out << "step " << step_ << ": " << why << "\nlast steps (oldest first):";
    const int first = step_ >= static_cast<int>(ring_.size()) ? step_ - static_cast<int>(ring_.size()) + 1 : 0;
    for (int s = first; s <= step_; ++s) {
      const Trace& t = ring_[static_cast<std::size_t>(s) % ring_.size()];
      out << "\n  " << s << ": " << t.what << " " << t.a << " " << t.b;
    }
    failure_ = out.str();
  }
  void expect(bool ok, const char* why) {
    if (!ok) fail(why);
  }

  const engine::MappingEngine& engine() const { return rig_.engine; }
  bool keySendable(int row) const {
    const std::int32_t key = rig_.config.keyCodes[static_cast<std::size_t>(row)];
    return key >= 1 && key <= 255;
  }
  int clicksOf(int row) const {
    switch (actionsInForce_[static_cast<std::size_t>(row)]) {
      case engine::ActionLeftClick:
      case engine::ActionRightClick: return 1;
      case engine::ActionDoubleLeft: return 2;
      default: return 0;
    }
  }
  bool bound(int row) const { return keySendable(row) || clicksOf(row) > 0; }

  // --- the window in front, as the hook asks for it
  std::optional<bool> decisionIfForegroundMoved() override {
    expect(engine().started(), "the window in front was asked for while stopped");
    // Entries of this step past its start that are mouse events: the
    // program's own clicks are being injected.
    const auto& injected = rig_.input.injected();
    bool injecting = false;
    for (std::size_t i = injectedAtStepStart_; i < injected.size(); ++i)
      injecting |= injected[i].kind == InputEvent::Kind::Mouse;
    if (rig_.input.delivery == sim::Delivery::Immediate)
      expect(!injecting, "the window in front was asked for while the program's own click came back");
    if (inMouseEvent_ && !injecting)
      expect(couldBeTaken(current_), "the window in front was asked for an event no row could take");
    if (!foregroundMoved_) return std::nullopt;
    foregroundMoved_ = false;
    gate_ = learning_ || foregroundIsTarget_;
    return foregroundIsTarget_;
  }

  // Whether a row, a latch, a swallowed press or learning could take the event.
  bool couldBeTaken(const MouseStep& e) const {
    if (PassesFirst(e.message)) return false;
    if (const int b = ButtonOf(e.message); b >= 0) return bound(b);
    if (e.message == WM_MOUSEWHEEL_) {
      if (e.data == 0) return false;
      const bool up = e.data > 0;
      return bound(up ? 3 : 4) || (rig_.config.wheelLatch && latches_[up ? 0 : 1].latched);
    }
    if (e.message == WM_XBUTTONUP_) {
      const int s = SideButtonOf(e.data);
      return s >= 0 && sidePressSwallowed_[static_cast<std::size_t>(s)];
    }
    if (learning_) return true;
    for (const SideKey& k : engine().sideKeys())
      if (k.learned() && k.message == static_cast<std::int32_t>(e.message)) return true;
    return false;
  }

  void learningEnded(int slot) override {
    expect(learning_ && slot == learnSlot_, "learning ended for a slot that was not learned");
    expect(!engine().learning().active, "the window was told of the end while learning still ran");
    const SideKeys& keys = engine().sideKeys();
    const auto slotIndex = static_cast<std::size_t>(slot);
    for (std::size_t k = 0; k < SlotCount; ++k)
      if (k != slotIndex) expect(keys[k] == heldAside_[k], "a slot held aside did not come back as it was");
    if (inMouseEvent_) {
      expect(captureExpected_, "learning ended on an event that is never learned");
      captured_ = true;
      const SideKey learned{static_cast<std::int32_t>(current_.message), current_.data > 0 ? current_.data : 0};
      expect(keys[slotIndex] == learned, "the learned slot does not hold the captured input");
    } else {
      expect(learnTicks_ == 6, "learning ended before or after its sixth second");
      expect(!keys[slotIndex].learned(), "a slot whose learning ran out holds an input");
    }
    learning_ = false;
    learnTimer_.setEnabled(false);
  }

  // --- the window's timers, as far as the engine is concerned
  void Tick() {
    rig_.engine.tick();
    actionsInForce_ = rig_.config.actions;
    for (Latch& l : latches_) {
      if (l.latched && ++l.ticks == 3) l = {};
    }
    // The window looks at the foreground only while started and not learning.
    rig_.engine.updateGate(engine().started() && !learning_ && foregroundIsTarget_);
    if (learning_) gate_ = true;
    else if (started_) gate_ = foregroundIsTarget_;
    foregroundMoved_ = false;
  }
  void LearnTick() {
    ++learnTicks_;
    rig_.engine.learningTick();
    if (learnTicks_ < 6) expect(engine().learning().active, "learning ended before its sixth second");
  }

  // --- one random step
  void one() {
    injectedAtStepStart_ = rig_.input.injected().size();
    const int r = pick(1000);
    if (r < 620) return mouseEvent();
    if (r < 680) return advanceClock();
    if (r < 730) return deliver();
    if (r < 780) return rebind();
    if (r < 800) return relearnSlot();
    if (r < 830) return flipForeground();
    if (r < 850) return startOrStop();
    if (r < 853) return dropHook();
    if (r < 900) return bypassKey();
    if (r < 915) return beginLearning();
    if (r < 960) return flipSwitch();
    if (r < 975) return switchDelivery();
    return changeDelay();
  }

  struct Snapshot {
    SideKeys keys;
    bool upLatched, downLatched, learning;
    int learnSlot, learnTicks;
    std::array<bool, RowCount> timers;
    bool started;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() const {
    const engine::LearningState& l = engine().learning();
    Snapshot s{
        engine().sideKeys(), engine().wheelLatched(true), engine().wheelLatched(false), l.active, l.slot, l.ticks, {},
        engine().started()};
    for (int i = 0; i < RowCount; ++i) s.timers[static_cast<std::size_t>(i)] = rig_.delays.timer(i).enabled();
    return s;
  }

  bool bypassHeld() {
    for (int vk : BypassKeys)
      if (rig_.input.asyncKeyState(vk) & 0x8000) return true;
    return false;
  }

  MouseStep randomEvent() {
    static constexpr std::uint32_t Buttons[] = {WM_LBUTTONDOWN_, WM_LBUTTONUP_,   WM_RBUTTONDOWN_,
                                                WM_RBUTTONUP_,   WM_MBUTTONDOWN_, WM_MBUTTONUP_};
    static constexpr std::uint32_t Passing[] = {WM_MOUSEMOVE_, WM_LBUTTONDBLCLK_, WM_RBUTTONDBLCLK_, WM_MBUTTONDBLCLK_,
                                                33};
    static constexpr std::int32_t WheelData[] = {NotchUp, NotchDown, NotchUp * 3, NotchDown * 2, 0, 1, -1};
    static constexpr std::int32_t SideData[] = {XButton1, XButton2, XButton1 | 7, 0, 0x30000, -1};
    // The release of a side button held when learning began must not be learned.
    if (learning_ && pick(4) == 0) return {WM_XBUTTONUP_, pickOf(SideData)};
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: return {pickOf(Buttons)};
      case 3: return {pickOf(Passing)};
      case 4:
      case 5: return {WM_MOUSEWHEEL_, pickOf(WheelData)};
      case 6:
      case 7: return {pick(2) ? WM_XBUTTONDOWN_ : WM_XBUTTONUP_, pickOf(SideData)};
      case 8: return {WM_MOUSEHWHEEL_, pickOf(WheelData)};
      default: return {static_cast<std::uint32_t>(pick(1100)), static_cast<std::int32_t>(rng_())};
    }
  }

  // The entries this step injected: key strokes and the program's mouse events.
  std::pair<int, int> injectedThisStep() const {
    const auto& injected = rig_.input.injected();
    int keys = 0, mouse = 0;
    for (std::size_t i = injectedAtStepStart_; i < injected.size(); ++i)
      (injected[i].kind == InputEvent::Kind::Key ? keys : mouse) += 1;
    return {keys, mouse};
  }

  // A row fired by this step's event: its key now, its click now or after the delay.
  void expectFired(int row, const char* what) {
    const auto [keys, mouse] = injectedThisStep();
    expect(keys == (keySendable(row) ? 2 : 0), what);
    if (rig_.config.delayClick) {
      expect(mouse == 0, "a delayed click went out at once");
      expect(rig_.delays.timer(row).enabled(), "a fired row's delay is not counting down");
    } else {
      expect(mouse == 2 * clicksOf(row), what);
    }
  }

  void mouseEvent() {
    const MouseStep e = randomEvent();
    sim::HookRecord hookRecord;
    hookRecord.mouseData = e.data;
    if (pick(10) == 0) {  // another program's injected input counts as the user's
      hookRecord.flags = sim::LLMHF_INJECTED_;
      hookRecord.extraInfo = 0x1000 + static_cast<std::uintptr_t>(pick(100));
    }
    note("mouse", e.message, e.data);

    const Snapshot before = snapshot();
    const bool bypass = bypassHeld();
    bool slotKnowsIt = false;
    for (const SideKey& k : engine().sideKeys())
      slotKnowsIt |= k.learned() && k.message == static_cast<std::int32_t>(e.message);
    const bool wasLearning = learning_;
    // Whether the engine will be armed with the gate open: the gate is
    // brought up to date first when the window in front moved.
    const bool gateWillBe = hooked_ && started_ && foregroundMoved_ && couldBeTaken(e)
                                ? (learning_ || foregroundIsTarget_)
                                : gate_;
    const bool active = hooked_ && started_ && gateWillBe && !bypass;
    current_ = e;
    captureExpected_ = active && learning_ && SideWay(e.message);
    captured_ = false;
    inMouseEvent_ = true;

    rig_.guard.renew();
    const bool passed = rig_.input.feed(0, e.message, hookRecord);
    inMouseEvent_ = false;
    const bool swallowed = !passed;
    const auto [keys, mouse] = injectedThisStep();
    const bool injectedAny = keys + mouse > 0;

    if (PassesFirst(e.message)) {
      expect(passed && !injectedAny, "a move or double click was not passed untouched");
    }
    if (!active) {
      expect(passed, "an event was swallowed while the mapping was off, the gate closed or a bypass key held");
      expect(!injectedAny, "something was injected while the mapping was off");
      expect(snapshot() == before, "engine state changed while the mapping was off");
    }
    if (injectedAny) expect(swallowed, "a row fired but its event went on to the applications");

    if (const int b = ButtonOf(e.message); b >= 0) {
      bool& record = pressSwallowed_[static_cast<std::size_t>(b)];
      if (active && IsPress(e.message)) {
        expect(swallowed == bound(b), "a bound button's press was passed, or an unbound one's swallowed");
        if (swallowed) expectFired(b, "a button's row did not send what it is bound to");
        record = swallowed;
      } else if (active) {
        expect(swallowed == (bound(b) && record), "a release was not judged by its press and its row");
        expect(!injectedAny, "a release fired a row");
        record = false;
      } else {
        record = false;
      }
    } else if (e.message == WM_MOUSEWHEEL_ && active && e.data != 0) {
      const bool up = e.data > 0;
      const int row = up ? 3 : 4;
      Latch& latch = latches_[up ? 0 : 1];
      if (rig_.config.wheelLatch && latch.latched) {
        expect(swallowed && !injectedAny, "a latched wheel notch was passed or fired its row");
      } else {
        expect(swallowed == bound(row), "a wheel notch was not judged by its row");
        if (swallowed) {
          expectFired(row, "a wheel row did not send what it is bound to");
          if (rig_.config.wheelLatch) latch = {true, 0};
        }
      }
    } else if (e.message == WM_MOUSEWHEEL_) {
      expect(passed, "a wheel event with no notch or while off was swallowed");
    } else if (e.message == WM_XBUTTONUP_) {
      const int s = SideButtonOf(e.data);
      bool none = false;
      bool& record = s >= 0 ? sidePressSwallowed_[static_cast<std::size_t>(s)] : none;
      if (active) expect(swallowed == record, "a side release was not swallowed exactly when its press was");
      expect(!injectedAny, "a side release fired a row");
      expect(learning_ == wasLearning, "a side release was learned");
      record = false;
    } else if (SideWay(e.message)) {
      if (captureExpected_) {
        expect(captured_, "learning did not take a side input no slot knows");
        expect(passed && !injectedAny, "the learned input did not reach the applications untouched");
      }
      if (!slotKnowsIt && !captureExpected_) expect(passed && !injectedAny, "an input no slot knows was taken");
      if (e.message == WM_XBUTTONDOWN_) {
        if (const int s = SideButtonOf(e.data); s >= 0) sidePressSwallowed_[static_cast<std::size_t>(s)] = swallowed;
      }
    }
  }

  void advanceClock() {
    const int ms = 1 + pick(700);
    note("advance", ms);
    const std::size_t keysBefore = keyCount();
    rig_.advance(ms);
    expect(keyCount() == keysBefore, "a timer injected a key stroke");
  }

  std::size_t keyCount() const {
    std::size_t n = 0;
    for (const auto& e : rig_.input.injected()) n += e.kind == InputEvent::Kind::Key;
    return n;
  }

  void deliver() {
    note("deliver pending");
    Snapshot before = snapshot();
    const std::size_t injectedBefore = rig_.input.injected().size();
    rig_.deliver();
    expect(rig_.input.injected().size() == injectedBefore, "the program's own click was mapped again");
    expect(snapshot() == before, "the program's own click changed the engine's state");
    checkOwnClicksDelivered();
  }

  void rebind() {
    static constexpr std::int32_t Keys[] = {0, 0, -1, 'A', 'Q', 'Z', '5', 1, 13, 160, 162, 164, 255, 256, 300, 65601};
    static constexpr std::int32_t Actions[] = {0, 0, 1, 1, 2, 3, -1, 4, 99};
    const int row = pick(RowCount);
    const std::int32_t key = pickOf(Keys), action = pickOf(Actions);
    if (pick(2)) {
      // As a test binds: the key and every row's action at once.
      note("bind row at once", row, key * 100 + action);
      rig_.bind(row, key, action);
      actionsInForce_ = rig_.config.actions;
    } else {
      // As the window binds: the action waits for the tick.
      note("bind row", row, key * 100 + action);
      rig_.config.keyCodes[static_cast<std::size_t>(row)] = key;
      rig_.config.actions[static_cast<std::size_t>(row)] = action;
      rig_.push();
    }
  }

  void relearnSlot() {
    static constexpr std::int32_t Messages[] = {
        0, WM_XBUTTONDOWN_, WM_XBUTTONDOWN_, WM_XBUTTONUP_, WM_MOUSEHWHEEL_, WM_LBUTTONDOWN_, 1000};
    static constexpr std::int32_t Values[] = {0, XButton1, XButton2, NotchUp, -5};
    const int slot = pick(SlotCount);
    const SideKey key{pickOf(Messages), pickOf(Values)};
    note("slot", slot, key.message);
    if (learning_) {
      // Settings loaded while learning: they replace what is held aside.
      SideKeys keys = heldAside_;
      keys[static_cast<std::size_t>(slot)] = key;
      rig_.engine.setSideKeys(keys);
      for (std::size_t k = 0; k < SlotCount; ++k)
        if (k != static_cast<std::size_t>(learnSlot_)) heldAside_[k] = keys[k];
    } else {
      rig_.learned(slot, key.message, key.button);
    }
  }

  void flipForeground() {
    foregroundIsTarget_ = !foregroundIsTarget_;
    foregroundMoved_ = true;
    note("foreground is target", foregroundIsTarget_);
  }

  // The window's start button.
  void startOrStop() {
    if (!started_) {
      const bool refused = pick(8) == 0;
      rig_.input.failNextHookInstall = refused;
      note("start", refused);
      hooked_ = rig_.input.installMouseHook(rig_.engine);
      expect(hooked_ == !refused, "the hook was not installed as the system decided");
      rig_.engine.start();
      started_ = true;
      // Starting forgets every press: the hook may have missed releases.
      pressSwallowed_ = {};
      sidePressSwallowed_ = {};
      rig_.engine.updateGate(!learning_ && foregroundIsTarget_);
      gate_ = learning_ || foregroundIsTarget_;
      foregroundMoved_ = false;
    } else {
      // A refused removal leaves a dead hook in the chain; a few are enough.
      rig_.input.failNextUnhook = pick(8) == 0 && rig_.input.hookCount() < 4;
      note("stop", rig_.input.failNextUnhook);
      rig_.input.removeMouseHook();
      rig_.input.failNextUnhook = false;
      rig_.engine.stop();
      started_ = hooked_ = false;
    }
  }

  // The system drops the hook unasked; the window does not know.
  void dropHook() {
    note("hook dropped");
    rig_.input.dropProgramHook();
    hooked_ = false;
  }

  void bypassKey() {
    const int vk = pick(2) ? pickOf(BypassKeys) : pickOf(OtherModifiers);
    const bool down = (rig_.input.asyncKeyState(vk) & 0x8000) == 0;
    note(down ? "key held" : "key released", vk);
    rig_.input.setKeyDown(vk, down);
  }

  void beginLearning() {
    if (learning_) {
      note("learn refused");
      expect(!rig_.engine.beginLearning(pick(SlotCount)), "learning began twice");
      return;
    }
    const int slot = pick(SlotCount);
    note("learn slot", slot);
    heldAside_ = engine().sideKeys();
    heldAside_[static_cast<std::size_t>(slot)] = {};
    expect(rig_.engine.beginLearning(slot), "learning did not begin");
    learning_ = true;
    learnSlot_ = slot;
    learnTicks_ = 0;
    gate_ = true;
    learnTimer_.setEnabled(true);
  }

  void flipSwitch() {
    const bool on = pick(2) == 0;
    if (pick(2)) {
      note("delayed click", on);
      rig_.delayClicks(on, rig_.config.delayMs);
    } else {
      note("wheel latch", on);
      rig_.wheelLatch(on);
    }
  }

  void switchDelivery() {
    const bool toDeferred = rig_.input.delivery == sim::Delivery::Immediate;
    note(toDeferred ? "deferred delivery" : "immediate delivery");
    if (!toDeferred) deliver();
    rig_.input.delivery = toDeferred ? sim::Delivery::Deferred : sim::Delivery::Immediate;
  }

  void changeDelay() {
    const double ms = 10.0 * (1 + pick(100));
    note("delay", static_cast<std::int64_t>(ms));
    rig_.delayClicks(rig_.config.delayClick, ms);
  }

  // --- promises checked after every step
  void checkAlways() {
    expect(!rig_.looped(), "the program kept injecting: it maps its own input again");
    expect(engine().started() == started_, "started changed by something other than the start button");
    expect(engine().gateOpen() == gate_, "the gate does not follow the window in front, learning and arming");
    expect(engine().learning().active == learning_, "learning runs when it should not, or not when it should");
    expect(engine().wheelLatched(true) == latches_[0].latched, "the wheel-up latch is not held 800 to 1200 ms");
    expect(engine().wheelLatched(false) == latches_[1].latched, "the wheel-down latch is not held 800 to 1200 ms");
    for (int row = 0; row < RowCount; ++row) {
      expect(engine().rowBound(row) == bound(row), "a row is bound without a key to send or a click");
      expect(engine().rowAction(row) == actionsInForce_[static_cast<std::size_t>(row)],
             "a row's action changed other than at the tick");
    }
    if (learning_) expect(engine().sideKeys() == SideKeys{}, "a side key is live during learning");

    const auto& injected = rig_.input.injected();
    for (std::size_t i = injectedSeen_; i < injected.size(); ++i) {
      const InputEvent& e = injected[i];
      if (e.kind == InputEvent::Kind::Key) {
        const bool press = (e.flags & KEYEVENTF_KEYUP_) == 0;
        if (press) {
          const bool released = i + 1 < injected.size() && injected[i + 1].kind == InputEvent::Kind::Key &&
                                injected[i + 1].message == e.message && (injected[i + 1].flags & KEYEVENTF_KEYUP_) != 0;
          expect(released, "an injected key press was not followed at once by its release");
        } else {
          const bool pressed = i > 0 && injected[i - 1].kind == InputEvent::Kind::Key &&
                               injected[i - 1].message == e.message && (injected[i - 1].flags & KEYEVENTF_KEYUP_) == 0;
          expect(pressed, "an injected key release without its press");
        }
        expect(e.data == 255 && e.extraInfo == 0, "a key stroke without scan code 255 or with extra info");
      } else {
        expect(e.extraInfo == OwnInputSignature, "an injected click without the program's signature");
        ++ownInjected_;
      }
    }
    injectedSeen_ = injected.size();
    if (rig_.input.delivery == sim::Delivery::Immediate) checkOwnClicksDelivered();
  }

  // Every click the program injected has reached the applications: none was
  // swallowed as if it were the user's.
  void checkOwnClicksDelivered() {
    countDelivered();
    // Injected entries not yet counted by checkAlways (when called from deliver()).
    const auto& injected = rig_.input.injected();
    std::int64_t uncounted = 0;
    for (std::size_t i = injectedSeen_; i < injected.size(); ++i)
      uncounted += injected[i].kind == InputEvent::Kind::Mouse;
    expect(ownDelivered_ == ownInjected_ + uncounted, "one of the program's own clicks was swallowed");
  }
  void countDelivered() {
    const auto& delivered = rig_.input.applications();
    for (std::size_t i = deliveredSeen_; i < delivered.size(); ++i)
      ownDelivered_ += delivered[i].kind == InputEvent::Kind::Mouse && delivered[i].extraInfo == OwnInputSignature;
    deliveredSeen_ = delivered.size();
  }
};

std::uint64_t SeedFromEnvironment(bool& given) {
  const char* text = std::getenv("QUORVANE_STREAM_SEED");
  given = text && *text;
  return given ? std::strtoull(text, nullptr, 0) : 0;
}

TEST(RandomStream, EnginePromisesHoldOverRandomInput) {
  bool replay = false;
  const std::uint64_t given = SeedFromEnvironment(replay);
  std::vector<std::uint64_t> seeds = {1, 20240801, 0x5156524E};
  seeds.push_back(std::random_device{}() | (std::uint64_t{std::random_device{}()} << 32));
  if (replay) seeds = {given};
  constexpr int StepsPerSeed = 150000;
  for (std::uint64_t seed : seeds) {
    Stream stream(seed);
    const std::string failure = stream.run(StepsPerSeed);
    ASSERT_TRUE(failure.empty()) << "seed " << seed << " (replay with QUORVANE_STREAM_SEED=" << seed << ")\n"
                                 << failure;
  }
}

}  // namespace
}  // namespace quorvane::testing

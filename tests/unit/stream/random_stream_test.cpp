// Hundreds of thousands of random mouse events mixed with everything else
// that changes the engine's state at run time (bindings, the gate, start and
// stop, bypass keys, learning, timers, both timings of the program's own
// clicks), with the engine's promises checked after every single step.
//
// A failure names its seed; QUORVANE_STREAM_SEED=<seed> replays just that run.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "engine/engine_rig.h"
#include "platform/hook_record.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;
using sim::InputEvent;

constexpr int BypassKeys[] = {VK_LSHIFT_, VK_LCONTROL_, VK_LMENU_};
constexpr int OtherModifiers[] = {161, 163, 165};  // right-hand keys: no bypass

// What one step did, kept in a short ring for the failure report.
struct Trace {
  const char* what = "";
  std::int64_t a = 0;
  std::int64_t b = 0;
};

class Stream {
 public:
  explicit Stream(std::uint64_t seed) : rng_(seed) {
    timerAD_.attachHost(&rig_.clock);
    timerAD_.setInterval(400);
    timerAD_.setEnabled(true);
    timerAD_.onTimer = [this] { TimerADTick(); };
    timerCustom_.attachHost(&rig_.clock);
    timerCustom_.setInterval(1000);
    timerCustom_.onTimer = [this] { TimerCustomTick(); };
    hook::Host.runTimerCustom = [this] { TimerCustomTick(); };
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
  forms::Timer timerAD_{"TimerAD"};
  forms::Timer timerCustom_{"TimerCustom"};
  std::mt19937_64 rng_;
  int step_ = 0;
  std::string failure_;
  std::array<Trace, 24> ring_{};

  bool started_ = false;            // the start button's state
  bool foregroundIsTarget_ = true;  // what the gate would find at its next tick
  std::array<bool, 3> lastPressSwallowed_{};
  std::size_t injectedSeen_ = 0;   // log entries already checked
  std::size_t deliveredSeen_ = 0;
  std::int64_t ownInjected_ = 0;   // the program's mouse events injected ...
  std::int64_t ownDelivered_ = 0;  // ... and those that reached the applications

  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  template <class T, std::size_t N>
  T pickOf(const T (&items)[N]) {
    return items[pick(static_cast<int>(N))];
  }
  void note(const char* what, std::int64_t a = 0, std::int64_t b = 0) { ring_[step_ % ring_.size()] = {what, a, b}; }

  void fail(const std::string& why) {
    if (!failure_.empty()) return;
    std::ostringstream out;
    out << "step " << step_ << ": " << why << "\nlast steps (oldest first):";
    const int first = step_ >= static_cast<int>(ring_.size()) ? step_ - static_cast<int>(ring_.size()) + 1 : 0;
    for (int s = first; s <= step_; ++s) {
      const Trace& t = ring_[s % ring_.size()];
      out << "\n  " << s << ": " << t.what << " " << t.a << " " << t.b;
    }
    failure_ = out.str();
  }
  void expect(bool ok, const char* why) {
    if (!ok) fail(why);
  }

  // --- the window's timers, as far as the engine is concerned
  void TimerADTick() {
    auto latch = [](bool& latched, std::int32_t& ticks) {
      if (latched) {
        if (ticks > 1) {
          ticks = 0;
          latched = false;
        } else {
          ++ticks;
        }
      }
      if (!latched) ticks = 0;
    };
    latch(hook::WheelUpLatched, hook::WheelUpTicks);
    latch(hook::WheelDownLatched, hook::WheelDownTicks);
    expect(hook::WheelUpLatched || hook::WheelUpTicks == 0, "wheel-up ticks counted while the latch is clear");
    expect(hook::WheelDownLatched || hook::WheelDownTicks == 0, "wheel-down ticks counted while the latch is clear");
    if (hook::IsLearning)
      hook::TargetActive = true;
    else if (hook::IsStarted)
      hook::TargetActive = foregroundIsTarget_;
  }
  void TimerCustomTick() {
    ++hook::LearnTicks;
    if (hook::LearnTicks > 5) {
      hook::RestoreOtherExtKeys(hook::LearnSlot);
      hook::IsLearning = false;
      timerCustom_.setEnabled(false);
    }
  }

  // --- one random step
  void one() {
    const int r = pick(1000);
    if (r < 620) return mouseEvent();
    if (r < 680) return advanceClock();
    if (r < 730) return deliver();
    if (r < 780) return rebind();
    if (r < 800) return relearnSlot();
    if (r < 830) return flipGate();
    if (r < 850) return startOrStop();
    if (r < 900) return bypassKey();
    if (r < 915) return beginLearning();
    if (r < 960) return flipSwitch();
    if (r < 975) return switchDelivery();
    return changeDelay();
  }

  struct Snapshot {
    hook::EngineArray message, button;
    bool upLatched, downLatched, learning;
    std::array<bool, hook::RowCount> timers;
    std::array<bool, 3> pressSwallowed;
    std::int32_t learnTicks;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() const {
    Snapshot s{hook::ExtKeyMessage, hook::ExtKeyButton, hook::WheelUpLatched, hook::WheelDownLatched,
               hook::IsLearning, {}, hook::ButtonDownSwallowed, hook::LearnTicks};
    for (int i = 0; i < hook::RowCount; ++i) s.timers[i] = rig_.timerDelay[i]->enabled();
    return s;
  }

  bool bypassHeld() {
    for (int vk : BypassKeys)
      if (rig_.input.asyncKeyState(vk) & 0x8000) return true;
    return false;
  }

  static int buttonOf(std::uint32_t message) {
    switch (message) {
      case WM_LBUTTONDOWN_: case WM_LBUTTONUP_: return 0;
      case WM_RBUTTONDOWN_: case WM_RBUTTONUP_: return 1;
      case WM_MBUTTONDOWN_: case WM_MBUTTONUP_: return 2;
      default: return -1;
    }
  }
  static bool isPress(std::uint32_t m) { return m == WM_LBUTTONDOWN_ || m == WM_RBUTTONDOWN_ || m == WM_MBUTTONDOWN_; }

  MouseStep randomEvent() {
    static constexpr std::uint32_t Buttons[] = {WM_LBUTTONDOWN_, WM_LBUTTONUP_, WM_RBUTTONDOWN_, WM_RBUTTONUP_,
                                                WM_MBUTTONDOWN_, WM_MBUTTONUP_};
    static constexpr std::uint32_t Passing[] = {WM_MOUSEMOVE_, WM_LBUTTONDBLCLK_, WM_RBUTTONDBLCLK_,
                                                WM_MBUTTONDBLCLK_, 33};
    static constexpr std::int32_t WheelData[] = {NotchUp, NotchDown, NotchUp * 3, NotchDown * 2, 0, 1, -1};
    static constexpr std::int32_t SideData[] = {XButton1, XButton2, 0, 0x30000, -1};
    switch (pick(10)) {
      case 0: case 1: case 2: return {pickOf(Buttons)};
      case 3: return {pickOf(Passing)};
      case 4: case 5: return {WM_MOUSEWHEEL_, pickOf(WheelData)};
      case 6: case 7: return {pick(3) ? WM_XBUTTONDOWN_ : WM_XBUTTONUP_, pickOf(SideData)};
      case 8: return {WM_MOUSEHWHEEL_, pickOf(WheelData)};
      default: return {static_cast<std::uint32_t>(pick(1100)), static_cast<std::int32_t>(rng_())};
    }
  }

  void mouseEvent() {
    const MouseStep e = randomEvent();
    HookRecord record;
    record.mouseData = e.data;
    if (pick(10) == 0) {  // another program's injected input counts as the user's
      record.flags = LLMHF_INJECTED_;
      record.extraInfo = 0x1000 + pick(100);
    }
    note("mouse", e.message, e.data);

    const bool active = hook::IsStarted && hook::TargetActive && rig_.input.hookCount() > 0 && !bypassHeld();
    const bool wheelLatchedBefore =
        e.message == WM_MOUSEWHEEL_ && rig_.chkWheelReset.value() == 1 &&
        ((e.data > 0 && hook::WheelUpLatched) || (e.data < 0 && hook::WheelDownLatched));
    const Snapshot before = snapshot();
    const std::size_t injectedBefore = rig_.input.injected().size();

    rig_.guard.renew();
    const bool passed = rig_.input.feed(0, e.message, record);

    const std::size_t injectedNow = rig_.input.injected().size();
    if (!active) {
      expect(passed, "an event was swallowed while the mapping was off, the gate closed or a bypass key held");
      expect(injectedNow == injectedBefore, "something was injected while the mapping was off");
      Snapshot after = snapshot();
      after.pressSwallowed = before.pressSwallowed;  // the pairing record may be cleared
      expect(after == before, "engine state changed while the mapping was off");
    }
    if (injectedNow != injectedBefore) expect(!passed, "a row fired but its event went on to the applications");
    if (wheelLatchedBefore && active) {
      expect(!passed, "a latched wheel notch reached the applications");
      expect(injectedNow == injectedBefore, "a latched wheel notch fired its row");
    }

    const int b = buttonOf(e.message);
    if (b >= 0) {
      if (isPress(e.message)) {
        lastPressSwallowed_[b] = !passed;
      } else {
        if (!passed) expect(lastPressSwallowed_[b], "a release was swallowed although its press went through");
        lastPressSwallowed_[b] = false;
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
    const Snapshot before = snapshot();
    const std::size_t injectedBefore = rig_.input.injected().size();
    rig_.deliver();
    expect(rig_.input.injected().size() == injectedBefore, "the program's own click was mapped again");
    expect(snapshot() == before, "the program's own click changed the engine's state");
    checkOwnClicksDelivered();
  }

  void rebind() {
    static constexpr std::int32_t Keys[] = {0, 0, -1, 'A', 'Q', 'Z', '5', 13, 160, 162, 164, 255, 256, 300};
    static constexpr std::int32_t Actions[] = {0, 0, 1, 1, 2, 3, -1, 4};
    const int row = pick(hook::RowCount);
    const std::int32_t key = pickOf(Keys), action = pickOf(Actions);
    note("bind row", row, key * 10 + action);
    EngineRig::bind(row, key, action);
  }

  void relearnSlot() {
    if (hook::IsLearning) return;  // the settings are only loaded outside learning
    static constexpr std::int32_t Messages[] = {0, WM_XBUTTONDOWN_, WM_XBUTTONDOWN_, WM_XBUTTONUP_,
                                                WM_MOUSEHWHEEL_, WM_LBUTTONDOWN_, 1000};
    static constexpr std::int32_t Values[] = {0, XButton1, XButton2, NotchUp, -5};
    const int slot = pick(hook::SlotCount);
    note("slot", slot);
    EngineRig::learned(slot, pickOf(Messages), pickOf(Values));
  }

  void flipGate() {
    foregroundIsTarget_ = !foregroundIsTarget_;
    note("foreground is target", foregroundIsTarget_);
  }

  void startOrStop() {
    if (!started_) {
      rig_.input.failNextHookInstall = pick(8) == 0;
      note("start", rig_.input.failNextHookInstall);
      hook::InstallMouseHook();
      hook::IsStarted = true;
    } else {
      note("stop");
      hook::RemoveMouseHook();
      hook::IsStarted = false;
    }
    started_ = !started_;
  }

  void bypassKey() {
    const int vk = pick(2) ? pickOf(BypassKeys) : pickOf(OtherModifiers);
    const bool down = (rig_.input.asyncKeyState(vk) & 0x8000) == 0;
    note(down ? "key held" : "key released", vk);
    rig_.input.setKeyDown(vk, down);
  }

  void beginLearning() {
    if (hook::IsLearning) return;
    const int slot = pick(hook::SlotCount);
    note("learn slot", slot);
    EngineRig::beginLearning(slot);
    timerCustom_.setEnabled(true);
  }

  void flipSwitch() {
    forms::CheckBox& box = pick(2) ? rig_.chkWaitTime : rig_.chkWheelReset;
    box.setValue(pick(3));
    note(&box == &rig_.chkWaitTime ? "chkWaitTime" : "chkWheelReset", box.value());
  }

  void switchDelivery() {
    const bool toDeferred = rig_.input.delivery == sim::Delivery::Immediate;
    note(toDeferred ? "deferred delivery" : "immediate delivery");
    if (!toDeferred) deliver();
    rig_.input.delivery = toDeferred ? sim::Delivery::Deferred : sim::Delivery::Immediate;
  }

  void changeDelay() {
    rig_.waitTime = 10.0 * (1 + pick(100));
    note("delay", static_cast<std::int64_t>(rig_.waitTime));
  }

  // --- promises checked after every step
  void checkAlways() {
    expect(!rig_.looped(), "the program kept injecting: it maps its own input again");
    const auto& injected = rig_.input.injected();
    for (std::size_t i = injectedSeen_; i < injected.size(); ++i) {
      const InputEvent& e = injected[i];
      if (e.kind == InputEvent::Kind::Key) {
        const bool press = (e.flags & KEYEVENTF_KEYUP_) == 0;
        if (press) {
          const bool released = i + 1 < injected.size() && injected[i + 1].kind == InputEvent::Kind::Key &&
                                injected[i + 1].message == e.message &&
                                (injected[i + 1].flags & KEYEVENTF_KEYUP_) != 0;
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

    if (!hook::IsLearning) {
      for (int j = 0; j < hook::ArrayLength; ++j)
        expect(hook::ExtKeyMessageSaved[j] == 0 && hook::ExtKeyButtonSaved[j] == 0,
               "saved side keys left over outside learning");
    } else {
      for (int j = 0; j < hook::ArrayLength; ++j)
        if (j != hook::LearnSlot)
          expect(hook::ExtKeyMessage[j] == 0 && hook::ExtKeyButton[j] == 0, "a live side key during learning");
    }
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

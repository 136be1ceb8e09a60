// Over a million random mouse events mixed with everything else that changes the
// engine's state while it runs: rows rebound with keys, clicks, press modes
// and modifiers, games given rows of their own and taking them back, the
// repeat interval, windows and games coming in front (told, or only seen by
// the hook's quick look), start and stop, the hook refused, dropped or put in
// afresh, bypass keys, learning, the delayed click, both deliveries of the
// program's own clicks, and time going by (waking at each deadline, or late).
// After every step the engine is held against a model of what it should do:
// every verdict, every key and click with its moment, its state and its next
// deadline; and the keys the system sees down are exactly the ledger's.
//
// A failure names its seed; QUORVANE_STREAM_SEED=<seed> replays just that run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_model.h"
#include "engine/engine_rig.h"
#include "platform/input_codes.h"
#include "platform/sim/hook_record.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::Micros;
using engine::MicrosPerMs;
using engine::PressMode;
using engine::RowCount;
using engine::SideKey;
using sim::InputEvent;

// Keys the player holds: the bypass keys, and their right-hand twins that are none.
constexpr int PlayerKeys[] = {VK_LSHIFT_, VK_LCONTROL_, VK_LMENU_, 161, 163, 165};
// Row keys, drawn often enough to share: letters, keys the modifiers also
// name, keys sent with the extended flag, and values no key has.
constexpr std::int32_t RowKeys[] = {0,    0,    -1,   'A',  'Q',  'Q',  'Z',  '5',  1,   13,  0x10, 0x11, 0x12,
                                    0x25, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0x5B, 0x5C, 255, 256, 300,  65601};
constexpr std::int32_t Actions[] = {0, 0, 0, 1, 1, 2, 3, -1, 4};
constexpr std::uint8_t ModifierMasks[] = {0, 0, 0, 1, 2, 4, 8, 3, 5, 9, 15, 0xF0, 0xF1};
constexpr double Delays[] = {0, 1.5, 10.5, 30, 200, 450, 1000, -1};
constexpr int RepeatIntervals[] = {5, 20, 35, 50, 120, 1000, 5000};
constexpr const char* Games[] = {"alpha.exe", "beta.exe", "gamma.exe"};
constexpr SideKey SlotValues[] = {{WM_XBUTTONDOWN_, 0},
                                  {WM_XBUTTONDOWN_, XButton1},
                                  {WM_XBUTTONDOWN_, XButton2},
                                  {WM_XBUTTONDOWN_, 0},
                                  {WM_MOUSEHWHEEL_, 0},
                                  {WM_MOUSEHWHEEL_, NotchUp},
                                  {WM_XBUTTONUP_, XButton1},
                                  {1000, 0},
                                  {1000, -5},
                                  {WM_LBUTTONDOWN_, 0},
                                  {}};

// The windows that come in front, as the gate judges them; the games most often.
struct Window {
  std::uintptr_t id;
  const char* game;
  bool target;
  int weight;
};
constexpr Window Windows[] = {
    {0x100, "alpha.exe", true, 4},  {0x101, "alpha.exe", true, 2},  // two windows of one game
    {0x200, "beta.exe", true, 4},   {0x500, "", true, 2},           // a target whose name is not known...
    {0x500, "beta.exe", true, 1},                                   // ...until the gate reads it
    {0x300, "gamma.exe", false, 1},                     // a game with rows of its own, not in the target list
    {0x400, "notes.exe", false, 1}, {0, "", false, 1},  // nothing in front
};
constexpr int WindowWeights = [] {
  int total = 0;
  for (const Window& w : Windows) total += w.weight;
  return total;
}();
// Where a target lies: the whole screen (mostly), part of it, a second monitor's half, nowhere.
constexpr Rect Screen{0, 0, 1920, 1080};
constexpr Rect Bounds[] = {Screen, Screen, Screen, Screen, Screen, Screen, {100, 100, 800, 600}, {960, 0, 1920, 1080},
                           {}};

constexpr std::array<bool, 256> PlayerKeyTable = [] {
  std::array<bool, 256> table{};
  for (const int vk : PlayerKeys) table[static_cast<std::size_t>(vk)] = true;
  return table;
}();

// The hook's quick look at the window in front.
class Probe final : public engine::ForegroundProbe {
 public:
  std::uintptr_t foregroundWindow() override { return window; }
  std::uintptr_t window = 0;
};

// What one step did, kept in a short ring for the failure report.
struct Trace {
  std::int64_t step = 0;
  const char* what = "";
  std::int64_t a = 0;
  std::int64_t b = 0;
  std::int64_t c = 0;
  std::int64_t ms = 0;
};

// Situations every run must reach, so that a stream gone narrow cannot pass unnoticed.
enum Reach : std::size_t {
  HoldEndsAtRelease,
  RepeatStroke,
  DelayedClick,
  Combination,
  GameRowsFire,
  LatchedNotch,
  Capture,
  CountdownRunsOut,
  UnreportedSwitchPasses,
  OutsideWindowPasses,
  BypassPasses,
  SwitchReleases,
  StopReleases,
  LateCatchUp,
  ReachCount
};
constexpr const char* ReachNames[] = {"a hold ending at its release",
                                      "a repeat stroke",
                                      "a delayed click",
                                      "a combination",
                                      "a game's own rows firing",
                                      "a latched notch",
                                      "a capture",
                                      "the learning countdown running out",
                                      "an unreported switch passing an event",
                                      "an event outside the window passing",
                                      "a bypassed event",
                                      "a switch releasing held keys",
                                      "a stop releasing held keys",
                                      "a late wake-up catching up"};
static_assert(std::size(ReachNames) == ReachCount);

std::string Words(const std::vector<std::uint8_t>& keys) {
  std::string s = "{";
  for (const std::uint8_t k : keys) s += " " + std::to_string(k);
  return s + " }";
}

std::string Word(const Injection& i) {
  std::string s = std::to_string(i.ms) + " ";
  if (i.key) return s + "key " + std::to_string(i.code) + (i.down ? " down" : " up") + (i.realScanCode ? " real" : "");
  return s + DescribeMessage(i.code);
}

class Stream {
 public:
  explicit Stream(std::uint64_t seed) : rng_(seed) {
    rig_.engine.setForegroundProbe(&probe_);
    rig_.push();
    model_.configure(rig_.config);
    rig_.input.moveCursor(cursor_.x, cursor_.y);
    reportForeground(Windows[0]);
    start();
  }

  // Runs random steps until `events` mouse events went through the hook;
  // returns the first broken promise, or "".
  std::string run(std::int64_t events) {
    while (events_ < events && failure_.empty()) {
      step();
      ++step_;
    }
    return failure_;
  }
  std::int64_t events() const { return events_; }
  // The situations the run never reached, or "".
  std::string unreached() const {
    std::string missing;
    for (std::size_t r = 0; r < ReachCount; ++r)
      if (reached_[r] == 0) missing += std::string(missing.empty() ? "" : ", ") + ReachNames[r];
    return missing;
  }

 private:
  EngineRig rig_;
  EngineModel model_;
  Probe probe_;
  std::mt19937_64 rng_;
  std::int64_t step_ = 0;
  std::int64_t events_ = 0;
  std::string failure_;
  std::array<Trace, 32> ring_{};
  std::array<std::int64_t, ReachCount> reached_{};
  std::size_t notes_ = 0;

  // --- the world around the engine
  Input::Point cursor_{500, 400};
  bool hooked_ = false;                                     // the engine's hook is in the chain
  std::array<bool, 256> playerHolds_{};                     // keys the player pressed and has not let go
  Micros engineAt_ = 0;                                     // the last moment the engine was brought to
  std::array<std::optional<std::int64_t>, 2> latchedAt_{};  // up, down: when a notch latched
  int pressesInFront_ = 0;  // presses mapped since this window came in front with the mapping on

  // --- the step under way
  std::size_t stepStart_ = 0;
  const char* nothingHeldAfter_ = nullptr;  // a step after which the ledger must be empty
  std::int64_t waitLeft_ = 0;               // the player waits this much longer
  bool pushed_ = false;                     // a configuration was pushed
  bool rowsMayChange_ = false;              // a configuration was pushed or a window came in front
  std::vector<int> keysWritten_;            // keys whose state the system may have changed

  // --- what the logs showed so far
  std::size_t injectedSeen_ = 0;
  std::size_t deliveredSeen_ = 0;
  std::array<bool, 256> programDown_{};  // the program's keys the system sees down
  std::size_t programDownCount_ = 0;
  std::array<std::pair<std::int32_t, std::uint32_t>, 256> downForm_{};  // scan code and flags of each down
  std::int64_t ownInjected_ = 0;
  std::int64_t ownDelivered_ = 0;

  int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  const Window& pickWindow() {
    int r = pick(WindowWeights);
    for (const Window& w : Windows) {
      if (r < w.weight) return w;
      r -= w.weight;
    }
    return Windows[0];
  }
  template <class T, std::size_t N>
  const T& pickOf(const T (&items)[N]) {
    return items[static_cast<std::size_t>(pick(static_cast<int>(N)))];
  }
  void note(const char* what, std::int64_t a = 0, std::int64_t b = 0, std::int64_t c = 0) {
    ring_[notes_++ % ring_.size()] = {step_, what, a, b, c, rig_.clock.now()};
  }

  void fail(const std::string& why) {
    if (!failure_.empty()) return;
    std::ostringstream out;
    out << "step " << step_ << " at " << rig_.clock.now() << " ms: " << why << "\nlast steps (oldest first):";
    for (std::size_t n = notes_ > ring_.size() ? notes_ - ring_.size() : 0; n < notes_; ++n) {
      const Trace& t = ring_[n % ring_.size()];
      out << "\n  " << t.step << " @" << t.ms << ": " << t.what << " " << t.a << " " << t.b << " " << t.c;
    }
    const engine::ForegroundState& front = rig_.engine.foreground();
    out << "\nfront: window " << front.window << (front.target ? " target" : "") << " game '" << front.game
        << "'; probe " << probe_.window << "; started " << rig_.engine.started() << "; hooked " << hooked_ << "; held "
        << Words(rig_.engine.heldKeys()) << ", model " << Words(model_.heldKeys());
    failure_ = out.str();
  }
  void expect(bool ok, const char* why) {
    if (!ok) fail(why);
  }

  // --- one step
  void step() {
    using StepFn = void (Stream::*)();
    struct StepKind {
      int weight;
      StepFn run;
    };
    static constexpr StepKind Steps[] = {
        {600, &Stream::mouseEvent},
        {90, &Stream::advanceClock},
        {8, &Stream::lateWakeUp},
        {25, &Stream::deliver},
        {50, &Stream::rebind},
        {20, &Stream::changeRowSet},
        {10, &Stream::gameRows},
        {15, &Stream::setSlots},
        {35, &Stream::switchForeground},
        {8, &Stream::moveWindow},
        {15, &Stream::switchUnreported},
        {15, &Stream::lookAtForeground},
        {20, &Stream::start},
        {3, &Stream::stop},
        {1, &Stream::dropHook},
        {12, &Stream::freshHook},
        {1, &Stream::hookOut},
        {15, &Stream::installHook},
        {20, &Stream::bypassKey},
        {12, &Stream::beginLearning},
        {3, &Stream::endLearning},
        {10, &Stream::switchDelivery},
        {1, &Stream::shutDown},
    };
    static constexpr int TotalWeight = [] {
      int total = 0;
      for (const StepKind& s : Steps) total += s.weight;
      return total;
    }();
    stepStart_ = rig_.input.injected().size();
    model_.out.clear();
    model_.clockMs = rig_.clock.now();
    model_.cursorX = cursor_.x;
    model_.cursorY = cursor_.y;
    nothingHeldAfter_ = nullptr;
    pushed_ = false;
    rowsMayChange_ = false;
    keysWritten_.clear();
    if (waitLeft_ > 0) {
      wait();
    } else {
      int r = pick(TotalWeight);
      for (const StepKind& s : Steps) {
        if (r < s.weight) {
          (this->*s.run)();
          break;
        }
        r -= s.weight;
      }
    }
    check();
    if (rig_.input.injected().size() > 4096 || rig_.input.applications().size() > 4096) {
      rig_.input.clearLogs();
      injectedSeen_ = deliveredSeen_ = 0;
    }
  }

  // Nothing waits for a moment already past: an event finds the engine up to date.
  bool engineCurrent() const { return engineAt_ == rig_.now(); }

  // --- mouse events
  MouseStep randomEvent() {
    static constexpr std::uint32_t Buttons[] = {WM_LBUTTONDOWN_, WM_LBUTTONUP_,   WM_RBUTTONDOWN_,
                                                WM_RBUTTONUP_,   WM_MBUTTONDOWN_, WM_MBUTTONUP_};
    static constexpr std::uint32_t Passing[] = {WM_MOUSEMOVE_, WM_LBUTTONDBLCLK_, WM_RBUTTONDBLCLK_, WM_MBUTTONDBLCLK_,
                                                33};
    static constexpr std::int32_t WheelData[] = {NotchUp, NotchDown, NotchUp * 3, NotchDown * 2, 0, 1, -1};
    static constexpr std::int32_t SideData[] = {XButton1, XButton2, XButton1, XButton2, XButton1 | 7, 0, 0x30000, -1};
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6: return {pickOf(Buttons)};
      case 7:
      case 8:
      case 9: return {WM_MOUSEWHEEL_, pickOf(WheelData)};
      case 10:
      case 11:
      case 12:
      case 13:
      case 14: return {pick(2) ? WM_XBUTTONDOWN_ : WM_XBUTTONUP_, pickOf(SideData)};
      case 15: return {WM_MOUSEHWHEEL_, pickOf(WheelData)};
      case 16:
      case 17: return {pickOf(Passing)};
      case 18: return {1000, pick(3)};
      default: return {static_cast<std::uint32_t>(pick(1100)), static_cast<std::int32_t>(rng_())};
    }
  }

  // The user moves the mouse: mostly in the window in front, or anywhere on
  // the screen, or off it.
  void moveCursor() {
    const Rect& window = model_.foreground().bounds;
    const int where = pick(6);
    if (where < 3 && window.right > window.left && window.bottom > window.top)
      cursor_ = {window.left + pick(window.right - window.left), window.top + pick(window.bottom - window.top)};
    else if (where < 5) cursor_ = {pick(1920), pick(1080)};
    else cursor_ = {pick(2200) - 100, pick(1300) - 100};
    note("cursor", cursor_.x, cursor_.y);
    const ModelEvent move{
        WM_MOUSEMOVE_, 0, rig_.now(), cursor_.x, cursor_.y, false, static_cast<std::uint32_t>(rig_.clock.now())};
    if (hooked_) model_.userEvent(move);
    rig_.guard.renew();
    expect(rig_.input.moveCursor(cursor_.x, cursor_.y), "a move was swallowed");
    ++events_;
  }

  void mouseEvent() {
    if (pick(8) == 0) return moveCursor();
    const MouseStep e = randomEvent();
    sim::HookRecord record;
    record.x = cursor_.x;
    record.y = cursor_.y;
    record.mouseData = e.data;
    record.time = static_cast<std::uint32_t>(rig_.clock.now());
    record.receivedAt = rig_.now();
    const bool foreign = pick(10) == 0;  // another program's input counts as the user's
    if (foreign) {
      record.flags = sim::LLMHF_INJECTED_;
      record.extraInfo = 0x1000 + static_cast<std::uintptr_t>(pick(100));
    }
    note("mouse", e.message, e.data, foreign);
    const ModelEvent event{e.message, e.data, rig_.now(), cursor_.x, cursor_.y, foreign, record.time};

    // What the promises below need from before the event.
    const bool current = engineCurrent() && (!model_.nextDeadline() || *model_.nextDeadline() > rig_.now());
    const engine::ForegroundState& front = model_.foreground();
    const bool rowsMayAct = hooked_ && model_.started() && front.target && probe_.window == front.window &&
                            front.bounds.contains(cursor_.x, cursor_.y) && !model_.bypassHeld();
    const std::optional<Holder> released = ReleaseOf(e.message, e.data);
    const bool pressOwed = released && model_.pressSwallowed(*released);
    const bool wasLearning = model_.learning();
    const std::array<bool, 2> wasLatched{rig_.engine.wheelLatched(true), rig_.engine.wheelLatched(false)};

    const bool couldTake = model_.rowCouldTake(event);
    const bool ownRows = model_.gameRowsInForce();
    const bool swallow = hooked_ && model_.userEvent(event);
    rig_.guard.renew();
    const bool passed = rig_.input.feed(0, e.message, record);
    ++events_;
    if (hooked_ && !PassesFirst(e.message)) engineAt_ = std::max(engineAt_, rig_.now());

    if (passed == swallow)
      fail(swallow ? "an event the model swallows was passed" : "an event the model passes was swallowed");
    // A release sends the ups of what its press held, and nothing else.
    const bool firedAny = firedThisStep();
    const bool injectedAny = rig_.input.injected().size() > stepStart_;
    if (current && !rowsMayAct) {
      expect(passed || pressOwed, "an event was swallowed where no row may act (off, gate closed, outside, bypassed)");
      expect(released ? !firedAny : !injectedAny, "something was injected where no row may act");
    }
    if (released && current) expect(!firedAny, "a release fired a row");
    if (released && current && injectedAny) ++reached_[HoldEndsAtRelease];
    if (!current && injectedAny) ++reached_[LateCatchUp];
    if (current && !released && !passed) {
      const int downs = downsAndClicks().first;
      if (downs >= 3) ++reached_[Combination];
      if (ownRows && firedAny) ++reached_[GameRowsFire];
      if (e.message == WM_MOUSEWHEEL_ && !injectedAny) ++reached_[LatchedNotch];
    }
    if (hooked_ && couldTake && model_.started() && front.target && probe_.window == front.window) {
      const bool inside = front.bounds.contains(cursor_.x, cursor_.y);
      if (!inside && passed) ++reached_[OutsideWindowPasses];
      if (inside && !rowsMayAct && passed) ++reached_[BypassPasses];
    }
    if (!passed && !released) ++pressesInFront_;
    if (released && hooked_) {
      // After a button's release the ledger holds nothing for it.
      std::vector<std::uint8_t> others;
      for (std::size_t b = 0; b < ButtonCount; ++b) {
        if (static_cast<Holder>(b) == *released) continue;
        const auto keys = model_.keysHeldFor(static_cast<Holder>(b));
        others.insert(others.end(), keys.begin(), keys.end());
      }
      for (const std::uint8_t vk : rig_.engine.heldKeys())
        expect(std::find(others.begin(), others.end(), vk) != others.end(),
               "a key is still held after its button's release");
    }
    if (e.message == WM_XBUTTONUP_ && current) {
      expect(!firedAny, "a side release fired a row");
      expect(rig_.engine.learning().active == wasLearning, "a side release was learned");
    }
    if (wasLearning && !model_.learning() && current) {
      ++reached_[Capture];
      expect(passed, "the learned input did not reach the applications");
      expect(!injectedAny, "the learned input fired a row");
    }
    if (hooked_ && e.message == WM_MOUSEWHEEL_ && e.data != 0) {
      // A notch latched when no latch held, or when the one that held had run its second.
      const std::size_t dir = e.data > 0 ? 0 : 1;
      const bool ran = !latchedAt_[dir] || rig_.clock.now() >= *latchedAt_[dir] + 1000;
      if (rig_.engine.wheelLatched(dir == 0) && (!wasLatched[dir] || ran)) latchedAt_[dir] = rig_.clock.now();
    }
    // The thread's follow-up on a recheck the event asked for.
    const bool recheck = rig_.engine.takeForegroundRecheck();
    expect(recheck == model_.takeRecheck(), "the engine's call for a second look at the foreground differs");
    if (recheck && passed) ++reached_[UnreportedSwitchPasses];
    if (recheck && pick(2) == 0) lookAtForeground();
  }

  // Key downs and clicks this step sent.
  std::pair<int, int> downsAndClicks() const {
    const auto& injected = rig_.input.injected();
    int downs = 0;
    int clicks = 0;
    for (std::size_t i = stepStart_; i < injected.size(); ++i) {
      if (injected[i].kind == InputEvent::Kind::Mouse) ++clicks;
      else if ((injected[i].flags & KEYEVENTF_KEYUP_) == 0) ++downs;
    }
    return {downs, clicks};
  }

  // Whether this step sent a key down or a click.
  bool firedThisStep() const {
    const auto& injected = rig_.input.injected();
    for (std::size_t i = stepStart_; i < injected.size(); ++i)
      if (injected[i].kind == InputEvent::Kind::Mouse || (injected[i].flags & KEYEVENTF_KEYUP_) == 0) return true;
    return false;
  }

  // --- time
  void advanceClock() {
    const int kind = pick(20);
    advanceSpan(kind < 10 ? 1 + pick(60) : kind < 17 ? 1 + pick(400) : 400 + pick(1200));
  }

  // The player waits: time goes by over the next steps, in spans short
  // enough that repeat strokes stay within the rig's injection budget.
  void wait() {
    const std::int64_t span = std::min<std::int64_t>(waitLeft_, 500);
    waitLeft_ -= span;
    advanceSpan(span);
  }

  void advanceSpan(std::int64_t ms) {
    note("advance", ms);
    // The model wakes at each of its own deadlines, as the thread does.
    const std::int64_t target = rig_.clock.now() + ms;
    std::int64_t clock = rig_.clock.now();
    for (int wakes = 0;; ++wakes) {
      const std::optional<Micros> due = model_.nextDeadline();
      if (!due || *due > target * MicrosPerMs) break;
      if (wakes > 100000) return fail("the model's deadlines never pass");
      clock = std::max(clock, (*due + MicrosPerMs - 1) / MicrosPerMs);
      model_.clockMs = clock;
      model_.advance(clock * MicrosPerMs);
    }
    model_.clockMs = target;
    model_.advance(target * MicrosPerMs);
    const bool wasLearning = rig_.engine.learning().active;
    rig_.advance(ms);
    engineAt_ = rig_.now();
    checkClicksByTheClock();
    const auto [downs, clicks] = downsAndClicks();
    if (downs > 0) ++reached_[RepeatStroke];
    if (clicks > 0) ++reached_[DelayedClick];
    if (wasLearning && !rig_.engine.learning().active) ++reached_[CountdownRunsOut];
  }

  // The thread was held up: time went by with no wake-up, and it may wake now.
  void lateWakeUp() {
    const std::int64_t ms = 1 + pick(400);
    rig_.clock.advance(ms);
    model_.clockMs = rig_.clock.now();
    const bool wakes = pick(2) == 0;
    note("late wake-up", ms, wakes);
    if (!wakes) return;
    rig_.guard.renew();
    rig_.engine.advance(rig_.now());
    model_.advance(rig_.now());
    engineAt_ = rig_.now();
    checkClicksByTheClock();
  }

  // A click the clock sends lands only in the game its press was made in,
  // with the mapping on.
  void checkClicksByTheClock() {
    const auto& injected = rig_.input.injected();
    for (std::size_t i = stepStart_; i < injected.size(); ++i) {
      if (injected[i].kind != InputEvent::Kind::Mouse) continue;
      expect(rig_.engine.started(), "a delayed click landed after stop");
      expect(rig_.engine.gateOpen() && pressesInFront_ > 0, "a delayed click landed outside the game it was made in");
    }
  }

  void deliver() {
    note("deliver", static_cast<std::int64_t>(model_.ownClicksWaiting()));
    rig_.deliver();
    model_.ownClicksDelivered(hooked_);
    const bool recheck = rig_.engine.takeForegroundRecheck();
    expect(recheck == model_.takeRecheck(), "an own click's call for a second look at the foreground differs");
  }

  void switchDelivery() {
    const bool toDeferred = !model_.deferredDelivery;
    note(toDeferred ? "deferred delivery" : "immediate delivery");
    if (!toDeferred) deliver();
    rig_.input.delivery = toDeferred ? sim::Delivery::Deferred : sim::Delivery::Immediate;
    model_.deferredDelivery = toDeferred;
  }

  // --- configuration
  void push() {
    rig_.push();
    model_.configure(rig_.config);
    pushed_ = rowsMayChange_ = true;
  }

  // The main rows, or the rows of a game that has its own.
  engine::RowSet& someRows(std::int64_t& which) {
    auto& games = rig_.config.games;
    if (games.empty() || pick(2) == 0) {
      which = -1;
      return rig_.config;
    }
    const int n = pick(static_cast<int>(games.size()));
    which = n;
    return std::next(games.begin(), n)->second;
  }

  void rebindRow(engine::RowSet& rows, int row) {
    const auto index = static_cast<std::size_t>(row);
    rows.rows[index].key.code = pickOf(RowKeys);
    rows.rows[index].action = pickOf(Actions);
    rows.rows[index].mode = static_cast<PressMode>(pick(10) == 0 ? 3 : pick(3));  // an unknown mode taps
    rows.rows[index].mods = pickOf(ModifierMasks);
  }

  void rebind() {
    std::int64_t which = 0;
    engine::RowSet& rows = someRows(which);
    const int row = pick(RowCount);
    rebindRow(rows, row);
    const auto index = static_cast<std::size_t>(row);
    note("bind", which * 100 + row, rows.rows[index].key.code * 100 + rows.rows[index].action,
         static_cast<int>(rows.rows[index].mode) * 1000 + rows.rows[index].mods);
    push();
  }

  void changeRowSet() {
    std::int64_t which = 0;
    engine::RowSet& rows = someRows(which);
    switch (pick(5)) {
      case 0:
        rows.wheelLatch = !rows.wheelLatch;
        note("wheel latch", which, rows.wheelLatch);
        break;
      case 1:
        rows.delayClick = !rows.delayClick;
        note("delayed click", which, rows.delayClick);
        break;
      case 2:
        rows.delay = pickOf(Delays);
        note("delay", which, static_cast<std::int64_t>(rows.delay * 10));
        break;
      case 3:
        rows.realScanCodes = !rows.realScanCodes;
        note("real scan codes", which, rows.realScanCodes);
        break;
      default:
        rig_.config.repeatMs = pickOf(RepeatIntervals);
        note("repeat interval", rig_.config.repeatMs);
        break;
    }
    push();
  }

  void gameRows() {
    const std::string game = pickOf(Games);
    auto& games = rig_.config.games;
    if (games.erase(game) > 0) {
      note("game rows off", static_cast<std::int64_t>(game[0]));
    } else {
      // A copy of the main rows to start with, or fresh ones; a few rows its own.
      engine::RowSet own = pick(2) ? static_cast<const engine::RowSet&>(rig_.config) : engine::RowSet{};
      for (int n = pick(4); n > 0; --n) rebindRow(own, pick(RowCount));
      own.delayClick = pick(3) == 0;
      own.delay = pickOf(Delays);
      own.wheelLatch = pick(2) == 0;
      games[game] = own;
      note("game rows on", static_cast<std::int64_t>(game[0]));
    }
    push();
  }

  void setSlots() {
    engine::SideKeys keys = model_.keptSideKeys();
    const int slot = pick(engine::SlotCount);
    keys[static_cast<std::size_t>(slot)] = pickOf(SlotValues);
    note("slot", slot, keys[static_cast<std::size_t>(slot)].message, keys[static_cast<std::size_t>(slot)].button);
    rig_.engine.setSideKeys(keys);
    model_.setSideKeys(keys);
  }

  // --- the window in front
  engine::ForegroundState judge(const Window& w) {
    // A target whose rectangle cannot be read is not mapped.
    const bool readable = pick(40) != 0;
    const bool target = w.target && readable;
    return {w.id, target, target ? pickOf(Bounds) : Rect{}, w.game};
  }

  void setForeground(const engine::ForegroundState& state) {
    const engine::ForegroundState& before = model_.foreground();
    const bool change = state.window != before.window || !state.target || state.game != before.game;
    if (change && !rig_.engine.heldKeys().empty()) ++reached_[SwitchReleases];
    rig_.engine.setForeground(state);
    model_.setForeground(state);
    rowsMayChange_ = true;
    if (change) {
      nothingHeldAfter_ = "a switch";
      pressesInFront_ = 0;
    }
  }

  void reportForeground(const Window& w) {
    note("front", static_cast<std::int64_t>(w.id));
    probe_.window = model_.inFront = w.id;
    setForeground(judge(w));
  }

  void switchForeground() { reportForeground(pickWindow()); }

  void moveWindow() {
    engine::ForegroundState state = model_.foreground();
    if (!state.target) return note("window moved, not a target");
    state.bounds = pickOf(Bounds);
    note("window moved", state.bounds.left, state.bounds.right);
    setForeground(state);
  }

  // Another window comes in front; only the hook's quick look sees it yet.
  void switchUnreported() {
    probe_.window = model_.inFront = pickWindow().id;
    note("front unreported", static_cast<std::int64_t>(probe_.window));
  }

  // The thread looks at the window in front, as it does while started.
  void lookAtForeground() {
    if (!model_.started() || probe_.window == model_.foreground().window) return note("look: nothing new");
    for (const Window& w : Windows)
      if (w.id == probe_.window) return reportForeground(w);
  }

  // --- arming and the hook
  void installHook() {
    if (rig_.input.mouseHookInstalled()) return note("hook in already");
    note("hook in");
    rig_.input.failNextHookInstall = pick(8) == 0;
    if (!rig_.input.installMouseHook(rig_.engine)) return note("hook refused");
    hooked_ = true;
    // A fresh hook has seen no press.
    rig_.engine.forgetPresses();
    model_.forgetPresses();
  }

  void removeHook() {
    // A refused removal leaves a dead hook in the chain; a few are enough.
    rig_.input.failNextUnhook = pick(8) == 0 && rig_.input.hookCount() < 4;
    rig_.input.removeMouseHook();
    rig_.input.failNextUnhook = false;
    hooked_ = false;
  }

  // The window's start and stop buttons; started, the hook goes in if it is out.
  void start() {
    if (model_.started()) return note("start: started already");
    note("start");
    rig_.engine.start();
    model_.start();
    installHook();
  }

  void stop() {
    if (!model_.started()) return note("stop: stopped already");
    note("stop");
    if (!rig_.engine.heldKeys().empty()) ++reached_[StopReleases];
    rig_.engine.stop();
    model_.stop();
    nothingHeldAfter_ = "stop";
    pressesInFront_ = 0;
    // The hook stays for learning and for the releases of swallowed presses.
    if (!model_.learning() && !model_.holdsPresses() && pick(2) == 0) removeHook();
  }

  // The system drops the hook without a word.
  void dropHook() {
    note("hook dropped by the system");
    rig_.input.dropProgramHook();
    hooked_ = false;
  }

  // The watchdog puts in a fresh hook; the old one's presses held nothing any more.
  void freshHook() {
    note("fresh hook");
    rig_.engine.releaseAll();
    model_.releaseAll();
    nothingHeldAfter_ = "a fresh hook";
    rig_.input.failNextHookInstall = pick(6) == 0;
    if (rig_.input.reinstallMouseHook(rig_.engine)) hooked_ = true;
  }

  // The hook goes while releases are still owed: they are given up.
  void hookOut() {
    note("hook out, held presses given up");
    rig_.engine.forgetPresses();
    model_.forgetPresses();
    nothingHeldAfter_ = "giving up the presses";
    removeHook();
  }

  // Exit or session end, as the mapping thread shuts down; a later start begins afresh.
  void shutDown() {
    note("shut down");
    rig_.engine.endLearning();
    rig_.engine.stop();
    rig_.engine.forgetPresses();
    model_.endLearning();
    model_.stop();
    model_.forgetPresses();
    removeHook();
    nothingHeldAfter_ = "shutting down";
    pressesInFront_ = 0;
  }

  void bypassKey() {
    const int vk = pickOf(PlayerKeys);
    const auto index = static_cast<std::size_t>(vk);
    // Pressed now and then, let go soon: the mapping mostly runs.
    const bool down = !playerHolds_[index] && pick(24) == 0;
    if (!down && !playerHolds_[index]) return note("key idle", vk);
    note(down ? "key held" : "key let go", vk);
    playerHolds_[index] = down;
    keysWritten_.push_back(vk);
    rig_.input.setKeyDown(vk, down);
    model_.playerKey(vk, down);
  }

  // --- learning
  void beginLearning() {
    const int slot = pick(10) == 0 ? (pick(2) ? -1 : engine::SlotCount) : pick(engine::SlotCount);
    note("learn", slot);
    const bool began = rig_.engine.beginLearning(slot, rig_.now());
    expect(began == model_.beginLearning(slot, rig_.now()), "learning began when it should not, or not when it should");
    if (!began) return;
    nothingHeldAfter_ = "learning starts";
    // The hook is in while learning runs.
    installHook();
    // Now and then the player lets the countdown run.
    if (pick(3) == 0) waitLeft_ = 1000 + pick(6000);
  }

  void endLearning() {
    note("learning ended");
    rig_.engine.endLearning();
    model_.endLearning();
  }

  // --- the checks after every step
  void check() {
    expect(!rig_.looped(), "the program kept injecting: it maps its own input again");
    checkInjections();
    readLogs();
    checkState();
    checkKeysDown();
    checkLatches();
  }

  // What went out this step is exactly what the model sent, moment by moment.
  void checkInjections() {
    const auto& injected = rig_.input.injected();
    const std::size_t n = injected.size() - stepStart_;
    bool same = n == model_.out.size();
    for (std::size_t i = 0; same && i < n; ++i) {
      const InputEvent& e = injected[stepStart_ + i];
      const Injection& want = model_.out[i];
      const bool key = e.kind == InputEvent::Kind::Key;
      same = key == want.key && e.message == want.code && e.time == want.ms &&
             (!key || ((e.flags & KEYEVENTF_KEYUP_) == 0) == want.down);
      // A key not asked for with its own scan code goes out with 255 and no flag.
      if (same && key && !want.realScanCode)
        expect(e.data == 255 && (e.flags & ~KEYEVENTF_KEYUP_) == 0, "a key went out with a scan code not asked for");
    }
    if (same) return;
    std::string text = "what went out differs from the model\n  engine:";
    for (std::size_t i = stepStart_; i < injected.size(); ++i) {
      const InputEvent& e = injected[i];
      const bool key = e.kind == InputEvent::Kind::Key;
      text += "\n    " + Word({key, e.message, key && (e.flags & KEYEVENTF_KEYUP_) == 0, false, e.time});
    }
    text += "\n  model:";
    for (const Injection& i : model_.out) text += "\n    " + Word(i);
    fail(text);
  }

  // Replays the logs: the keys the system sees down, the form of each key's
  // up against its down, clicks as whole pairs, and the program's own clicks
  // reaching the applications.
  void readLogs() {
    const auto& injected = rig_.input.injected();
    for (std::size_t i = injectedSeen_; i < injected.size(); ++i) {
      const InputEvent& e = injected[i];
      if (e.kind == InputEvent::Kind::Key) {
        const auto vk = static_cast<std::size_t>(e.message & 0xFF);
        const bool down = (e.flags & KEYEVENTF_KEYUP_) == 0;
        const std::pair<std::int32_t, std::uint32_t> form{e.data, e.flags & ~KEYEVENTF_KEYUP_};
        expect(e.extraInfo == 0, "a key went out with extra info");
        expect(down != programDown_[vk], down ? "a key went down twice" : "a key went up that was not down");
        keysWritten_.push_back(static_cast<int>(vk));
        if (down) downForm_[vk] = form;
        else expect(downForm_[vk] == form, "a key went up with another scan code than it went down with");
        if (down != programDown_[vk]) programDownCount_ = down ? programDownCount_ + 1 : programDownCount_ - 1;
        programDown_[vk] = down;
        continue;
      }
      expect(e.extraInfo == OwnInputSignature, "a click went out without the program's signature");
      ++ownInjected_;
      const bool down = e.message == WM_LBUTTONDOWN_ || e.message == WM_RBUTTONDOWN_;
      const std::uint32_t pair = down ? e.message + 1 : e.message - 1;
      const std::size_t other = down ? i + 1 : i - 1;
      expect(down ? other < injected.size() : i > 0, "a click's down and up did not go out together");
      if (other < injected.size())
        expect(injected[other].kind == InputEvent::Kind::Mouse && injected[other].message == pair,
               "a click's down and up did not go out together");
    }
    injectedSeen_ = injected.size();
    const auto& delivered = rig_.input.applications();
    for (std::size_t i = deliveredSeen_; i < delivered.size(); ++i)
      ownDelivered_ += delivered[i].kind == InputEvent::Kind::Mouse && delivered[i].extraInfo == OwnInputSignature;
    deliveredSeen_ = delivered.size();
    expect(ownDelivered_ + static_cast<std::int64_t>(model_.ownClicksWaiting()) == ownInjected_,
           "one of the program's own clicks did not reach the applications");
  }

  void checkState() {
    const engine::MappingEngine& e = rig_.engine;
    expect(e.started() == model_.started(), "started differs from the model");
    expect(e.gateOpen() == model_.foreground().target, "the gate differs from the window in front's verdict");
    if (pushed_) expect(e.config() == model_.config(), "the configuration in force differs from what was pushed");
    if (rowsMayChange_) {
      expect(e.foreground() == model_.foreground(), "the window in front differs from the model");
      expect(e.rows() == model_.rows(), "the rows in force are not those of the game in front");
    }
    expect(e.learning().active == model_.learning(), "learning runs when it should not, or not when it should");
    if (model_.learning()) {
      expect(e.learning().slot == model_.learningSlot(), "the slot learned differs");
      expect(e.learning().ticks == model_.learningSeconds(), "the learning countdown is not where its seconds say");
    }
    expect(e.sideKeys() == model_.sideKeys(), "the side-key slots in use differ from the model");
    expect(e.keptSideKeys() == model_.keptSideKeys(), "the side-key slots kept aside differ from the model");
    expect(e.wheelLatched(true) == model_.wheelLatched(true), "the wheel-up latch differs from the model");
    expect(e.wheelLatched(false) == model_.wheelLatched(false), "the wheel-down latch differs from the model");
    for (int row = 0; row < RowCount; ++row) {
      expect(e.clickPending(row) == model_.clickPending(row),
             "a click waits that should not, or none where one should");
      if (!rowsMayChange_) continue;
      const auto index = static_cast<std::size_t>(row);
      const std::int32_t key = model_.rows().rows[index].key.code;
      const std::int32_t action = model_.rows().rows[index].action;
      expect(e.rowBound(row) == ((key >= 1 && key <= 255) || (action >= 1 && action <= 3)),
             "a row is bound without a key to send or a click, or unbound with one");
      expect(e.rowAction(row) == action, "a row's action is not the one in force");
    }
    expect(e.nextDeadline() == model_.nextDeadline(), "the engine's next deadline differs from the model's");
    expect(e.holdsPresses() == model_.holdsPresses(), "the presses owed a release differ from the model");
    expect(e.lastUserEventTime() == model_.lastUserEventTime(), "the last user event seen differs from the model");
  }

  // The keys the system sees down are exactly the ledger's.
  void checkKeysDown() {
    const std::vector<std::uint8_t> held = rig_.engine.heldKeys();
    if (held != model_.heldKeys())
      fail("the ledger " + Words(held) + " differs from the model's " + Words(model_.heldKeys()));
    bool same = programDownCount_ == held.size();
    for (const std::uint8_t vk : held) same = same && programDown_[vk];
    if (!same) fail("the keys the system sees down are not the ledger's " + Words(held));
    // The system's own key state changes only where a key went out or the
    // player pressed one: the player's keys are the player's, the rest the ledger's.
    for (const int vk : keysWritten_) {
      const bool systemDown = (rig_.input.keyState(vk) & 0x8000) != 0;
      expect(systemDown == model_.keyDown(vk), "the system's key state differs from the model's");
      if (!PlayerKeyTable[static_cast<std::size_t>(vk)])
        expect(systemDown == (std::find(held.begin(), held.end(), vk) != held.end()),
               "a key the system sees down is not in the ledger, or one in it is up");
    }
    if (nothingHeldAfter_ && !held.empty()) fail(std::string("keys are still held after ") + nothingHeldAfter_);
  }

  // A latch lasts exactly one second from the notch that set it.
  void checkLatches() {
    if (!engineCurrent()) return;
    for (const bool up : {true, false}) {
      const auto& at = latchedAt_[up ? 0 : 1];
      expect(rig_.engine.wheelLatched(up) == (at && rig_.clock.now() < *at + 1000),
             "a wheel latch did not last exactly one second");
    }
  }
};

std::optional<std::uint64_t> SeedFromEnvironment() {
  const char* text = std::getenv("QUORVANE_STREAM_SEED");
  if (!text || !*text) return std::nullopt;
  return std::strtoull(text, nullptr, 0);
}

TEST(RandomStream, EnginePromisesHoldOverAMillionEvents) {
  std::vector<std::uint64_t> seeds = {1, 20240801, 0x5156524E};
  seeds.push_back(std::random_device{}() | (std::uint64_t{std::random_device{}()} << 32));
  if (const auto given = SeedFromEnvironment()) seeds = {*given};
  constexpr std::int64_t EventsPerSeed = 260000;
  std::int64_t events = 0;
  for (const std::uint64_t seed : seeds) {
    Stream stream(seed);
    const std::string failure = stream.run(EventsPerSeed);
    events += stream.events();
    ASSERT_TRUE(failure.empty()) << "seed " << seed << " (replay with QUORVANE_STREAM_SEED=" << seed << ")\n"
                                 << failure;
    EXPECT_EQ(stream.unreached(), "") << "seed " << seed << ": the stream never reached these";
  }
  RecordProperty("events", std::to_string(events));
}

}  // namespace
}  // namespace quorvane::testing

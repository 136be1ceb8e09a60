// Events that no row could take pass without the foreground and key-state
// queries, which are system calls on Windows; events a row could take still
// bring the gate up to date and look at the bypass keys first.
#include <gtest/gtest.h>

#include <optional>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionLeftClick;
using engine::ActionNone;

// The window in front as the hook would find it: counts the questions and
// answers what the test says.
class FakeGate : public engine::ForegroundGate {
 public:
  std::optional<bool> decisionIfForegroundMoved() override {
    ++asked;
    return answer;
  }
  int asked = 0;
  std::optional<bool> answer;
};

struct Rig : EngineRig {
  FakeGate gate;
  Rig() {
    engine.setForegroundGate(&gate);
    start();
    bind(1, 'B', ActionNone);
    bind(3, 'D', ActionNone);
    bind(5, 'F', ActionNone);
    learned(0, WM_XBUTTONDOWN_, XButton1);
  }
  void resetCounts() {
    gate.asked = 0;
    guard.keyStateQueries = 0;
  }
};

TEST(EarlyPass, OnlyEventsARowCouldTakeQueryTheSystem) {
  struct Case {
    const char* name;
    void (*arrange)(Rig&);
    MouseStep step;
    bool queries;
    char outcome;
  };
  auto nothing = [](Rig&) {};
  const Case cases[] = {
      {"move", nothing, {WM_MOUSEMOVE_, 0}, false, 'P'},
      {"double click", nothing, {WM_RBUTTONDBLCLK_, 0}, false, 'P'},
      {"unbound left press", nothing, {WM_LBUTTONDOWN_, 0}, false, 'P'},
      {"unbound left release", nothing, {WM_LBUTTONUP_, 0}, false, 'P'},
      {"unbound wheel direction", nothing, {WM_MOUSEWHEEL_, NotchDown}, false, 'P'},
      {"side message of no slot", nothing, {WM_MOUSEHWHEEL_, NotchUp}, false, 'P'},
      {"bound right press", nothing, {WM_RBUTTONDOWN_, 0}, true, 'S'},
      {"bound wheel direction", nothing, {WM_MOUSEWHEEL_, NotchUp}, true, 'S'},
      {"learned side button", nothing, {WM_XBUTTONDOWN_, XButton1}, true, 'S'},
      {"side release of no swallowed press", nothing, {WM_XBUTTONUP_, XButton1}, false, 'P'},
      {"side release of a swallowed press",
       [](Rig& r) {
         r.feed({WM_XBUTTONDOWN_, XButton1});
       },
       {WM_XBUTTONUP_, XButton1},
       true,
       'S'},
      {"right release of a swallowed press", [](Rig& r) { r.feed({WM_RBUTTONDOWN_}); }, {WM_RBUTTONUP_}, true, 'S'},
      {"left row with key -1 and no action", [](Rig& r) { r.bind(0, -1, ActionNone); }, {WM_LBUTTONDOWN_}, false, 'P'},
      {"left row with key 256 and action -1", [](Rig& r) { r.bind(0, 256, -1); }, {WM_LBUTTONDOWN_}, false, 'P'},
      {"wheel-down row with key 0 and action 4",
       [](Rig& r) { r.bind(4, 0, 4); },
       {WM_MOUSEWHEEL_, NotchDown},
       false,
       'P'},
      {"latched wheel direction",
       [](Rig& r) {
         r.wheelLatch(true);
         r.feed({WM_MOUSEWHEEL_, NotchUp});
       },
       {WM_MOUSEWHEEL_, NotchUp},
       true,
       'S'},
      {"any side message while learning", [](Rig& r) { r.beginLearning(2); }, {WM_MOUSEHWHEEL_, NotchUp}, true, 'P'},
      {"side release while learning, no swallowed press",
       [](Rig& r) { r.beginLearning(2); },
       {WM_XBUTTONUP_, XButton1},
       false,
       'P'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.arrange(rig);
    rig.resetCounts();
    EXPECT_EQ(rig.feed(c.step), std::string(1, c.outcome));
    EXPECT_EQ(rig.gate.asked, c.queries ? 1 : 0);
    EXPECT_EQ(rig.guard.keyStateQueries, c.queries ? 3 : 0);
  }
}

TEST(EarlyPass, ForegroundAskedOnlyWhileStartedAndNotForOwnClicks) {
  struct Case {
    const char* name;
    sim::Delivery delivery;
    bool started;
    int asked;  // one right press that clicks left, the left row bound
  };
  const Case cases[] = {
      // Inside the injection the program's own clicks pass without a question.
      {"immediate delivery", sim::Delivery::Immediate, true, 1},
      // Delivered later they are judged as any event, then pass by their signature.
      {"deferred delivery", sim::Delivery::Deferred, true, 3},
      {"stopped", sim::Delivery::Immediate, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.input.delivery = c.delivery;
    rig.bind(0, 'A', ActionNone);
    rig.bind(1, 'B', ActionLeftClick);
    if (!c.started) rig.engine.stop();
    rig.resetCounts();
    EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_}), c.started ? "S" : "P");
    rig.deliver();
    ASSERT_FALSE(rig.looped());
    EXPECT_EQ(rig.gate.asked, c.asked);
    EXPECT_EQ(rig.delivered().size(), c.started ? 2u : 1u);
  }
}

TEST(EarlyPass, TheForegroundsAnswerDecidesTheEventItWasAskedFor) {
  struct Case {
    const char* name;
    bool gateBefore;
    std::optional<bool> answer;  // none: the window in front did not move
    bool learning;
    char outcome;
    bool gateAfter;
  };
  const Case cases[] = {
      {"no move keeps an open gate", true, std::nullopt, false, 'S', true},
      {"no move keeps a closed gate", false, std::nullopt, false, 'P', false},
      {"moved to a target opens the gate at once", false, true, false, 'S', true},
      {"moved away closes the gate at once", true, false, false, 'P', false},
      {"learning holds the gate open whatever the answer", true, false, true, 'S', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.setGate(c.gateBefore);
    if (c.learning) rig.beginLearning(3);
    rig.gate.answer = c.answer;
    EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_}), std::string(1, c.outcome));
    EXPECT_EQ(rig.engine.gateOpen(), c.gateAfter);
  }
}

TEST(EarlyPass, AReleaseAfterItsRowWasUnboundStillEndsTheSwallowedPress) {
  Rig rig;
  EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_, 0}), "S");
  rig.bind(1, 0, ActionNone);
  EXPECT_EQ(rig.feed({WM_RBUTTONUP_, 0}), "P");
  rig.bind(1, 'B', ActionNone);
  // The record of the swallowed press is gone: a later release without a
  // swallowed press passes.
  rig.setGate(false);
  EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_, 0}), "P");
  rig.setGate(true);
  EXPECT_EQ(rig.feed({WM_RBUTTONUP_, 0}), "P");
}

TEST(EarlyPass, ALatchedWheelIsSwallowedEvenAfterItsRowWasUnbound) {
  Rig rig;
  rig.wheelLatch(true);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "S");
  rig.bind(3, 0, ActionNone);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "S") << "the latch holds until the timer releases it";
  rig.wheelLatch(false);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "P") << "with the switch cleared the unbound row decides";
}

}  // namespace
}  // namespace quorvane::testing

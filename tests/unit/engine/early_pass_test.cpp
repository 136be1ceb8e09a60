// Events that no row could take pass without the foreground and key-state
// queries, which are system calls on Windows; events a row could take make
// sure the window in front is still the gate's and look at the bypass keys.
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
class FakeProbe : public engine::ForegroundProbe {
 public:
  std::uintptr_t foregroundWindow() override {
    ++asked;
    return window;
  }
  int asked = 0;
  std::uintptr_t window = EngineRig::Game;
};

struct Rig : EngineRig {
  FakeProbe gate;
  Rig() {
    engine.setForegroundProbe(&gate);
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
       false,
       'S'},
      {"right release of a swallowed press", [](Rig& r) { r.feed({WM_RBUTTONDOWN_}); }, {WM_RBUTTONUP_}, false, 'S'},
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
      {"any side message while learning", [](Rig& r) { r.beginLearning(2); }, {WM_MOUSEHWHEEL_, NotchUp}, false, 'P'},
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
      // Delivered later the press is judged as any event, then passes by its
      // signature; the release goes by its press.
      {"deferred delivery", sim::Delivery::Deferred, true, 2},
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

TEST(EarlyPass, AnotherWindowInFrontThanTheGatesPassesAndAsksForALook) {
  struct Case {
    const char* name;
    bool gateOpen;
    std::uintptr_t inFront;
    bool learning;
    char outcome;
    bool recheck;
  };
  const Case cases[] = {
      {"the gate's window, open", true, EngineRig::Game, false, 'S', false},
      {"the gate's window, closed", false, EngineRig::Game, false, 'P', false},
      {"another window, gate open", true, 0x999, false, 'P', true},
      {"another window, gate closed", false, 0x999, false, 'P', true},
      {"learning does not open a closed gate", false, EngineRig::Game, true, 'P', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.setGate(c.gateOpen);
    if (c.learning) rig.beginLearning(3);
    rig.gate.window = c.inFront;
    EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_}), std::string(1, c.outcome));
    EXPECT_EQ(rig.engine.takeForegroundRecheck(), c.recheck);
    EXPECT_FALSE(rig.engine.takeForegroundRecheck()) << "asked for once";
    EXPECT_EQ(rig.engine.gateOpen(), c.gateOpen) << "the gate's verdict is the gate's to change";
  }
}

TEST(EarlyPass, OnlyEventsInsideTheWindowInFrontAreMapped) {
  Rig rig;
  rig.engine.setForeground({EngineRig::Game, true, {100, 100, 500, 400}});
  const std::pair<platform::Input::Point, char> cases[] = {
      {{100, 100}, 'S'}, {{499, 399}, 'S'}, {{99, 200}, 'P'}, {{500, 200}, 'P'}, {{200, 400}, 'P'}, {{-5, -5}, 'P'},
  };
  for (const auto& [point, outcome] : cases) {
    SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
    rig.input.moveCursor(point.x, point.y);
    EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_}), std::string(1, outcome));
    EXPECT_EQ(rig.feed({WM_RBUTTONUP_}), std::string(1, outcome)) << "the release goes with its press";
  }
}

TEST(EarlyPass, AReleaseAfterItsRowWasUnboundStillGoesWithItsPress) {
  Rig rig;
  EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_, 0}), "S");
  rig.bind(1, 0, ActionNone);
  EXPECT_EQ(rig.feed({WM_RBUTTONUP_, 0}), "S");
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
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "S") << "the latch holds until its second is over";
  rig.wheelLatch(false);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "P") << "with the switch cleared the unbound row decides";
}

}  // namespace
}  // namespace quorvane::testing

// Events that no row could take pass without the foreground and key-state
// queries, which are system calls on Windows; events a row could take still
// bring the gate up to date and look at the bypass keys first.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;

TEST(EarlyPass, OnlyEventsARowCouldTakeQueryTheSystem) {
  struct Case {
    const char* name;
    MouseStep step;
    bool queries;
    char outcome;
  };
  const Case cases[] = {
      {"move", {WM_MOUSEMOVE_, 0}, false, 'P'},
      {"double click", {WM_RBUTTONDBLCLK_, 0}, false, 'P'},
      {"unbound left press", {WM_LBUTTONDOWN_, 0}, false, 'P'},
      {"unbound left release", {WM_LBUTTONUP_, 0}, false, 'P'},
      {"unbound wheel direction", {WM_MOUSEWHEEL_, NotchDown}, false, 'P'},
      {"side message of no slot", {WM_MOUSEHWHEEL_, NotchUp}, false, 'P'},
      {"bound right press", {WM_RBUTTONDOWN_, 0}, true, 'S'},
      {"bound wheel direction", {WM_MOUSEWHEEL_, NotchUp}, true, 'S'},
      {"learned side button", {WM_XBUTTONDOWN_, XButton1}, true, 'S'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig rig;
    rig.start();
    EngineRig::bind(1, 'B', hook::ActionNone);
    EngineRig::bind(3, 'D', hook::ActionNone);
    EngineRig::bind(5, 'F', hook::ActionNone);
    EngineRig::learned(0, WM_XBUTTONDOWN_, XButton1);
    int refreshes = 0;
    hook::Host.refreshGate = [&refreshes] { ++refreshes; };
    rig.guard.keyStateQueries = 0;

    EXPECT_EQ(rig.feed(c.step), std::string(1, c.outcome));
    EXPECT_EQ(refreshes, c.queries ? 1 : 0);
    EXPECT_EQ(rig.guard.keyStateQueries, c.queries ? 3 : 0);
  }
}

TEST(EarlyPass, AReleaseAfterItsRowWasUnboundStillEndsTheSwallowedPress) {
  EngineRig rig;
  rig.start();
  EngineRig::bind(1, 'B', hook::ActionNone);
  EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_, 0}), "S");
  EngineRig::bind(1, 0, hook::ActionNone);
  EXPECT_EQ(rig.feed({WM_RBUTTONUP_, 0}), "P");
  EngineRig::bind(1, 'B', hook::ActionNone);
  // The record of the swallowed press is gone: a later release without a
  // swallowed press passes.
  hook::TargetActive = false;
  EXPECT_EQ(rig.feed({WM_RBUTTONDOWN_, 0}), "P");
  hook::TargetActive = true;
  EXPECT_EQ(rig.feed({WM_RBUTTONUP_, 0}), "P");
}

TEST(EarlyPass, ALatchedWheelIsSwallowedEvenAfterItsRowWasUnbound) {
  EngineRig rig;
  rig.start();
  rig.chkWheelReset.setValue(1);
  EngineRig::bind(3, 'D', hook::ActionNone);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "S");
  EngineRig::bind(3, 0, hook::ActionNone);
  EXPECT_EQ(rig.feed({WM_MOUSEWHEEL_, NotchUp}), "S") << "the latch holds until the timer releases it";
}

}  // namespace
}  // namespace quorvane::testing

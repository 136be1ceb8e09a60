// The key-to-click delay: the key goes out when the button goes down, the
// click when the row's one-shot timer runs out.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using platform::WM_RBUTTONDOWN_;
using platform::WM_RBUTTONUP_;
using Words = std::vector<std::string>;

TEST(ClickDelay, IntervalIsTheDelayRoundedHalvesToEven) {
  const std::pair<double, int> cases[] = {
      {200, 200}, {500, 500}, {10.4, 10}, {10.6, 11}, {10.5, 10}, {11.5, 12}, {0.5, 0}, {1.5, 2}, {2.5, 2},
  };
  for (const auto& [value, interval] : cases) {
    SCOPED_TRACE("delay " + std::to_string(value));
    EngineRig r;
    r.start();
    r.chkWaitTime.setValue(1);
    r.waitTime = value;
    EngineRig::bind(1, 'B', hook::ActionLeftClick);
    EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
    EXPECT_EQ(r.timerDelay[1]->interval(), interval);
    EXPECT_TRUE(r.timerDelay[1]->enabled());
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"})) << "the key does not wait";
  }
}

TEST(ClickDelay, ClickFollowsAfterTheDelayOnceThenTheTimerStops) {
  for (int wait : {1, 2}) {  // ticked, or greyed: anything but clear delays
    SCOPED_TRACE("chkWaitTime " + std::to_string(wait));
    EngineRig r;
    r.start();
    r.chkWaitTime.setValue(wait);
    r.waitTime = 500;
    EngineRig::bind(1, 'B', hook::ActionRightClick);
    EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "SS");
    r.advance(499);
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"}));
    r.advance(1);
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up", "right down", "right up"}));
    EXPECT_FALSE(r.timerDelay[1]->enabled());
    r.advance(5000);
    EXPECT_EQ(r.injected().size(), 4u) << "one click only";
  }
}

TEST(ClickDelay, ArmedEvenWithoutAnAction) {
  EngineRig r;
  r.start();
  r.chkWaitTime.setValue(1);
  EngineRig::bind(2, 'C', hook::ActionNone);
  EXPECT_EQ(r.feed({platform::WM_MBUTTONDOWN_}), "S");
  EXPECT_TRUE(r.timerDelay[2]->enabled());
  r.advance(200);
  EXPECT_FALSE(r.timerDelay[2]->enabled());
  EXPECT_EQ(r.injected(), (Words{"key 67 down", "key 67 up"}));
}

TEST(ClickDelay, TwoPressesWithinTheDelayGiveOneClickAfterTheSecond) {
  EngineRig r;
  r.start();
  r.chkWaitTime.setValue(1);
  r.waitTime = 200;
  EngineRig::bind(1, 'B', hook::ActionLeftClick);
  r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}});
  r.advance(100);
  r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}});
  r.advance(199);
  EXPECT_EQ(r.injected().size(), 4u) << "two strokes, no click yet: re-arming restarts the countdown";
  r.advance(1000);
  EXPECT_EQ(r.injected(),
            (Words{"key 66 down", "key 66 up", "key 66 down", "key 66 up", "left down", "left up"}));
}

TEST(ClickDelay, ActionReadWhenTheTimerFiresAndFiresAfterStop) {
  EngineRig r;
  r.start();
  r.chkWaitTime.setValue(1);
  EngineRig::bind(1, 0, hook::ActionLeftClick);
  r.feed({WM_RBUTTONDOWN_});
  hook::RowMouseAction[1] = hook::ActionDoubleLeft;
  hook::RemoveMouseHook();
  hook::IsStarted = false;
  r.advance(200);
  EXPECT_EQ(r.injected(), (Words{"left down", "left up", "left down", "left up"}));
  EXPECT_TRUE(hook::IsStarted) << "a click leaves the flag set; the hook is gone anyway";
  EXPECT_EQ(r.input.hookCount(), 0u);
}

TEST(ClickDelay, MissingTimerAbandonsTheRowAfterTheKey) {
  // The key stroke already sent stays sent; the event then passes.
  EngineRig r;
  r.start();
  r.chkWaitTime.setValue(1);
  hook::Host.TimerDelay[1] = nullptr;
  EngineRig::bind(1, 'B', hook::ActionLeftClick);
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "PP");
  EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"}));
}

TEST(ClickDelay, UnusableDelayValueAbandonsTheRow) {
  for (double bad : {-1.0, 1e12, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE("delay " + std::to_string(bad));
    EngineRig r;
    r.start();
    r.chkWaitTime.setValue(1);
    r.waitTime = bad;
    EngineRig::bind(1, 'B', hook::ActionLeftClick);
    EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "P");
    EXPECT_FALSE(r.timerDelay[1]->enabled());
  }
}

}  // namespace
}  // namespace quorvane::testing

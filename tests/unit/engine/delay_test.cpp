// The key-to-click delay: the key goes out when the button goes down, the
// click when the row's one-shot timer runs out.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionDoubleLeft;
using engine::ActionLeftClick;
using engine::ActionNone;
using engine::ActionRightClick;
using Words = std::vector<std::string>;

TEST(ClickDelay, IntervalIsTheDelayRoundedHalvesToEven) {
  const std::pair<double, int> cases[] = {
      {200, 200}, {500, 500}, {10.4, 10}, {10.6, 11}, {10.5, 10}, {11.5, 12}, {0.5, 0}, {1.5, 2}, {2.5, 2},
  };
  for (const auto& [value, interval] : cases) {
    SCOPED_TRACE("delay " + std::to_string(value));
    EngineRig r;
    r.start();
    r.delayClicks(true, value);
    r.bind(1, 'B', ActionLeftClick);
    EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
    EXPECT_EQ(r.delays.timer(1).interval(), interval);
    EXPECT_TRUE(r.delays.timer(1).enabled());
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"})) << "the key does not wait";
  }
}

TEST(ClickDelay, ClickFollowsAfterTheDelayOnceThenTheTimerStops) {
  // Every kind of input arms its own row's timer.
  const std::pair<int, MouseStep> rows[] = {
      {0, {WM_LBUTTONDOWN_}}, {1, {WM_RBUTTONDOWN_}}, {3, {WM_MOUSEWHEEL_, NotchUp}}, {5, {WM_XBUTTONDOWN_, XButton1}}};
  for (const auto& [row, press] : rows) {
    SCOPED_TRACE("row " + std::to_string(row));
    EngineRig r;
    r.start();
    r.delayClicks(true, 500);
    r.learned(0, WM_XBUTTONDOWN_, XButton1);
    r.bind(row, 'B', ActionRightClick);
    EXPECT_EQ(r.feed(press), "S");
    r.advance(499);
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"}));
    for (int other = 0; other < engine::RowCount; ++other)
      EXPECT_EQ(r.delays.timer(other).enabled(), other == row) << "row " << other;
    r.advance(1);
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up", "right down", "right up"}));
    EXPECT_FALSE(r.delays.timer(row).enabled());
    r.advance(5000);
    EXPECT_EQ(r.injected().size(), 4u) << "one click only";
    EXPECT_EQ(r.delivered(), (Words{"right down (own)", "right up (own)"}));
  }
}

TEST(ClickDelay, ArmedEvenWithoutAnAction) {
  EngineRig r;
  r.start();
  r.delayClicks(true);
  r.bind(2, 'C', ActionNone);
  EXPECT_EQ(r.feed({WM_MBUTTONDOWN_}), "S");
  EXPECT_TRUE(r.delays.timer(2).enabled());
  r.advance(200);
  EXPECT_FALSE(r.delays.timer(2).enabled());
  EXPECT_EQ(r.injected(), (Words{"key 67 down", "key 67 up"}));
}

TEST(ClickDelay, TwoPressesWithinTheDelayGiveOneClickAfterTheSecond) {
  EngineRig r;
  r.start();
  r.delayClicks(true, 200);
  r.bind(1, 'B', ActionLeftClick);
  r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}});
  r.advance(100);
  r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}});
  r.advance(199);
  EXPECT_EQ(r.injected().size(), 4u) << "two strokes, no click yet: re-arming restarts the countdown";
  r.advance(1000);
  EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up", "key 66 down", "key 66 up", "left down", "left up"}));
}

TEST(ClickDelay, ActionReadWhenTheTimerFiresAndFiresAfterStop) {
  EngineRig r;
  r.start();
  r.delayClicks(true);
  r.bind(1, 0, ActionLeftClick);
  r.feed({WM_RBUTTONDOWN_});
  r.config.actions[1] = ActionDoubleLeft;
  r.push();
  r.engine.tick();
  r.input.removeMouseHook();
  r.engine.stop();
  r.advance(200);
  EXPECT_EQ(r.injected(), (Words{"left down", "left up", "left down", "left up"}));
  EXPECT_FALSE(r.engine.started()) << "a click leaves the mapping as it was";
  EXPECT_EQ(r.input.hookCount(), 0u);
}

TEST(ClickDelay, ActionListChangeTakesEffectAtTheNextTick) {
  // The key codes count at once; the action lists are read on the tick.
  EngineRig r;
  r.start();
  r.delayClicks(true, 100);
  r.bind(1, 'B', ActionLeftClick);
  r.config.keyCodes[1] = 'C';
  r.config.actions[1] = ActionRightClick;
  r.push();
  EXPECT_EQ(r.engine.rowAction(1), ActionLeftClick);
  r.feed({WM_RBUTTONDOWN_});
  r.advance(100);
  EXPECT_EQ(r.injected(), (Words{"key 67 down", "key 67 up", "left down", "left up"}));
  r.input.clearLogs();
  r.engine.tick();
  EXPECT_EQ(r.engine.rowAction(1), ActionRightClick);
  r.feed({WM_RBUTTONDOWN_});
  r.advance(100);
  EXPECT_EQ(r.injected(), (Words{"key 67 down", "key 67 up", "right down", "right up"}));
}

TEST(ClickDelay, ANewActionBindsAnUnboundRowAtTheNextTick) {
  EngineRig r;
  r.start();
  r.config.actions[1] = ActionLeftClick;
  r.push();
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "P") << "the action is not in force yet";
  EXPECT_EQ(r.feed({WM_RBUTTONUP_}), "P");
  r.engine.tick();
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  EXPECT_EQ(r.injected(), (Words{"left down", "left up"}));
}

TEST(ClickDelay, UnusableDelayValueAbandonsTheRowAfterTheKey) {
  // The key stroke already sent stays sent; the event then passes, and so
  // does its release.
  for (double bad : {-1.0, -0.6, 2147483648.0, 1e12, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE("delay " + std::to_string(bad));
    EngineRig r;
    r.start();
    r.delayClicks(true, bad);
    r.bind(1, 'B', ActionLeftClick);
    EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "PP");
    EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up"}));
    for (int row = 0; row < engine::RowCount; ++row) EXPECT_FALSE(r.delays.timer(row).enabled()) << row;
    r.advance(10000);
    EXPECT_EQ(r.injected().size(), 2u) << "no click ever follows";
  }
}

TEST(ClickDelay, LargestDelayTheTimersTake) {
  EngineRig r;
  r.start();
  r.delayClicks(true, 2147483647.0);
  r.bind(1, 'B', ActionLeftClick);
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  EXPECT_EQ(r.delays.timer(1).interval(), 2147483647);
}

}  // namespace
}  // namespace quorvane::testing

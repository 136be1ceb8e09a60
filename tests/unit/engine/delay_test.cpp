// The key-to-click delay: the key goes out when the button goes down, the
// click when the row's delay has passed, and only while the game it was made
// in is still in front with the mapping on. Scenarios at explicit times.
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

TEST(ClickDelay, TheClickFollowsTheKeyAfterTheDelayRoundedHalvesToEven) {
  const std::pair<double, const char*> cases[] = {
      {200, "200"}, {500, "500"}, {10.4, "10"}, {10.6, "11"}, {10.5, "10"},
      {11.5, "12"}, {0.5, "0"},   {1.5, "2"},   {2.5, "2"},
  };
  for (const auto& [value, at] : cases) {
    SCOPED_TRACE("delay " + std::to_string(value));
    EngineRig r;
    r.start();
    r.delayClicks(true, value);
    r.bind(1, 'B', ActionLeftClick);
    const std::string when(at);
    EXPECT_EQ(RunTimed(r, {At(0, {WM_RBUTTONDOWN_})}, 2000),
              (Words{"0 key 66 down", "0 key 66 up", when + " left down", when + " left up"}));
  }
}

TEST(ClickDelay, EveryInputFiresItsOwnRowsClickOnce) {
  const std::pair<int, MouseStep> rows[] = {
      {0, {WM_LBUTTONDOWN_}}, {1, {WM_RBUTTONDOWN_}}, {3, {WM_MOUSEWHEEL_, NotchUp}}, {5, {WM_XBUTTONDOWN_, XButton1}}};
  for (const auto& [row, press] : rows) {
    SCOPED_TRACE("row " + std::to_string(row));
    EngineRig r;
    r.start();
    r.delayClicks(true, 500);
    r.learned(0, WM_XBUTTONDOWN_, XButton1);
    r.bind(row, 'B', ActionRightClick);
    EXPECT_EQ(RunTimed(r, {At(10, press)}, 499), (Words{"10 key 66 down", "10 key 66 up"}));
    for (int other = 0; other < engine::RowCount; ++other)
      EXPECT_EQ(r.engine.clickPending(other), other == row) << "row " << other;
    EXPECT_EQ(RunTimed(r, {}, 6000), (Words{"10 key 66 down", "10 key 66 up", "510 right down", "510 right up"}));
    EXPECT_EQ(r.engine.nextDeadline(), std::nullopt) << "nothing waits any more";
    EXPECT_EQ(r.delivered(), (Words{"right down (own)", "right up (own)"}));
  }
}

// What happens to a click waiting for its delay (200 ms, pressed at 0).
struct WaitingClickCase {
  const char* name;
  std::vector<TimedStep> meanwhile;
  Words expected;
};

TEST(ClickDelay, AWaitingClickLandsOnlyInItsGameWithTheMappingOn) {
  const Words keyOnly{"0 key 66 down", "0 key 66 up"};
  const Words keyAndClick{"0 key 66 down", "0 key 66 up", "200 left down", "200 left up"};
  const WaitingClickCase cases[] = {
      {"nothing happens", {}, keyAndClick},
      {"the release comes meanwhile", {At(50, {WM_RBUTTONUP_})}, keyAndClick},
      {"the game moves",
       {At(50,
           [](EngineRig& r) {
             r.engine.setForeground({EngineRig::Game, true, {100, 100, 800, 600}, {}});
           })},
       keyAndClick},
      {"stopped", {At(50, [](EngineRig& r) { r.engine.stop(); })}, keyOnly},
      {"stopped and started again",
       {At(50, [](EngineRig& r) { r.engine.stop(); }), At(60, [](EngineRig& r) { r.engine.start(); })},
       keyOnly},
      {"the gate closes", {At(50, [](EngineRig& r) { r.setGate(false); })}, keyOnly},
      {"another target comes in front", {At(50, [](EngineRig& r) { r.setGate(true, 0x200); })}, keyOnly},
      {"another window and back",
       {At(50, [](EngineRig& r) { r.setGate(false, 0x300); }), At(60, [](EngineRig& r) { r.setGate(true); })},
       keyOnly},
      {"pressed again: one click after the second press",
       {At(100, {WM_RBUTTONUP_}), At(150, {WM_RBUTTONDOWN_})},
       {"0 key 66 down", "0 key 66 up", "150 key 66 down", "150 key 66 up", "350 left down", "350 left up"}},
      {"the action changes first: the click is the new one",
       {At(50,
           [](EngineRig& r) {
             r.config.rows[1].action = ActionDoubleLeft;
             r.push();
           })},
       {"0 key 66 down", "0 key 66 up", "200 left down", "200 left up", "200 left down", "200 left up"}},
  };
  for (const WaitingClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.delayClicks(true, 200);
    r.bind(1, 'B', ActionLeftClick);
    std::vector<TimedStep> steps{At(0, {WM_RBUTTONDOWN_})};
    steps.insert(steps.end(), c.meanwhile.begin(), c.meanwhile.end());
    EXPECT_EQ(RunTimed(r, steps, 5000), c.expected);
    EXPECT_EQ(r.engine.nextDeadline(), std::nullopt);
  }
}

TEST(ClickDelay, CountsFromTheKeyEvenWhenTheKeyWentOutLate) {
  // The hook thread was held up between the event and the key: the click
  // still comes the whole delay after the key.
  struct LateClock : engine::Clock {
    std::int64_t now() override { return 7 * engine::MicrosPerMs; }
  } late;
  EngineRig r;
  r.engine.setClock(&late);
  r.start();
  r.delayClicks(true, 200);
  r.bind(1, 'B', ActionLeftClick);
  r.feed({WM_RBUTTONDOWN_});
  EXPECT_EQ(r.engine.nextDeadline(), 207 * engine::MicrosPerMs);
}

TEST(ClickDelay, ARowWithoutAnActionWaitsForNothing) {
  EngineRig r;
  r.start();
  r.delayClicks(true);
  r.bind(2, 'C', ActionNone);
  EXPECT_EQ(r.feed({WM_MBUTTONDOWN_}), "S");
  EXPECT_FALSE(r.engine.clickPending(2));
  EXPECT_EQ(r.engine.nextDeadline(), std::nullopt);
  EXPECT_EQ(RunTimed(r, {}, 1000), (Words{"0 key 67 down", "0 key 67 up"}));
}

TEST(ClickDelay, AnActionListChangeCountsFromTheNextEvent) {
  EngineRig r;
  r.start();
  r.delayClicks(true, 100);
  r.bind(1, 'B', ActionLeftClick);
  r.config.rows[1].key.code = 'C';
  r.config.rows[1].action = ActionRightClick;
  r.push();
  EXPECT_EQ(r.engine.rowAction(1), ActionRightClick);
  EXPECT_EQ(RunTimed(r, {At(0, {WM_RBUTTONDOWN_})}, 1000),
            (Words{"0 key 67 down", "0 key 67 up", "100 right down", "100 right up"}));
}

TEST(ClickDelay, ANewActionBindsAnUnboundRowAtOnce) {
  EngineRig r;
  r.start();
  r.config.rows[1].action = ActionLeftClick;
  r.push();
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
    EXPECT_EQ(r.engine.nextDeadline(), std::nullopt);
    EXPECT_EQ(RunTimed(r, {}, 10000), (Words{"0 key 66 down", "0 key 66 up"})) << "no click ever follows";
  }
}

TEST(ClickDelay, LargestDelayTheEngineTakes) {
  EngineRig r;
  r.start();
  r.delayClicks(true, 2147483647.0);
  r.bind(1, 'B', ActionLeftClick);
  EXPECT_EQ(RunTimed(r, {At(5, {WM_RBUTTONDOWN_})}, 5), (Words{"5 key 66 down", "5 key 66 up"}));
  EXPECT_EQ(r.engine.nextDeadline(), (5 + 2147483647LL) * engine::MicrosPerMs);
}

}  // namespace
}  // namespace quorvane::testing

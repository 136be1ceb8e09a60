// A button's several actions as deadlines of the engine's clock: the tap,
// the long press (LongMs), the double press (DoubleMs), the tap waiting
// only when it must, and the press time (TapMs), with explicit times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionLeftClick;
using engine::ActionNone;
using Words = std::vector<std::string>;

constexpr std::int32_t KeyQ = 'Q';      // 81: the tap
constexpr std::int32_t KeyL = 'L';      // 76: the long press
constexpr std::int32_t KeyD = 'D';      // 68: the double press
constexpr std::int32_t KeyOther = 'O';  // 79: the left button's tap

const MouseStep Down{WM_RBUTTONDOWN_};
const MouseStep Up{WM_RBUTTONUP_};

// The right button's row: Q as its tap, with a long key, a double key or both.
struct Row {
  bool longKey = false;
  bool doubleKey = false;
  std::int32_t action = ActionNone;
};

void Bind(EngineRig& r, Row row) {
  r.start();
  r.config.longMs = 400;
  r.config.doubleMs = 250;
  r.config.rows[1].longKey = row.longKey ? KeyL : 0;
  r.config.rows[1].doubleKey = row.doubleKey ? KeyD : 0;
  r.bind(0, KeyOther, ActionNone);
  r.bind(1, KeyQ, row.action);
}

struct Case {
  const char* name;
  Row row;
  std::vector<TimedStep> steps;
  Words expected;
};

void RunCase(const Case& c) {
  SCOPED_TRACE(c.name);
  EngineRig r;
  Bind(r, c.row);
  EXPECT_EQ(RunTimed(r, c.steps, 3000), c.expected);
  EXPECT_TRUE(r.engine.heldKeys().empty()) << "nothing left down";
  EXPECT_FALSE(r.input.keyState(KeyL) & 0x8000);
  EXPECT_EQ(r.engine.nextDeadline(), std::nullopt) << "nothing left to come";
}

TEST(RowActions, LongPressAroundItsDeadline) {
  const Row longRow{true, false};
  const Case cases[] = {
      {"released before LongMs: the tap at the release",
       longRow,
       {At(0, Down), At(399, Up)},
       {"399 key 81 down", "399 key 81 up"}},
      {"still down at LongMs: the long key then, up at the release",
       longRow,
       {At(0, Down), At(400, Up)},
       {"400 key 76 down", "400 key 76 up"}},
      {"held past LongMs", longRow, {At(0, Down), At(900, Up)}, {"400 key 76 down", "900 key 76 up"}},
      {"another button meanwhile acts at once and the long press still comes",
       longRow,
       {At(0, Down), At(100, {WM_LBUTTONDOWN_}), At(150, {WM_LBUTTONUP_}), At(700, Up)},
       {"100 key 79 down", "100 key 79 up", "400 key 76 down", "700 key 76 up"}},
      {"the click goes with the tap",
       {true, false, ActionLeftClick},
       {At(0, Down), At(100, Up)},
       {"100 key 81 down", "100 key 81 up", "100 left down", "100 left up"}},
      {"no click with the long key",
       {true, false, ActionLeftClick},
       {At(0, Down), At(500, Up)},
       {"400 key 76 down", "500 key 76 up"}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(RowActions, DoublePressAroundItsDeadline) {
  const Row doubleRow{false, true};
  const Case cases[] = {
      {"no second press: the tap DoubleMs after the release",
       doubleRow,
       {At(0, Down), At(50, Up)},
       {"300 key 81 down", "300 key 81 up"}},
      {"a second press within DoubleMs: the double key until its release, no tap",
       doubleRow,
       {At(0, Down), At(50, Up), At(299, Down), At(400, Up)},
       {"299 key 68 down", "400 key 68 up"}},
      {"a second press at DoubleMs comes too late: the wait is over, as a long press is at LongMs",
       doubleRow,
       {At(0, Down), At(50, Up), At(300, Down), At(320, Up)},
       {"300 key 81 down", "300 key 81 up", "570 key 81 down", "570 key 81 up"}},
      {"a second press after DoubleMs: two taps",
       doubleRow,
       {At(0, Down), At(50, Up), At(301, Down), At(320, Up)},
       {"300 key 81 down", "300 key 81 up", "570 key 81 down", "570 key 81 up"}},
      {"another button meanwhile does not end the wait",
       doubleRow,
       {At(0, Down), At(50, Up), At(100, {WM_LBUTTONDOWN_}), At(120, {WM_LBUTTONUP_}), At(200, Down), At(210, Up)},
       {"100 key 79 down", "100 key 79 up", "200 key 68 down", "210 key 68 up"}},
      {"long and double on one row: a long hold gives the long key",
       {true, true},
       {At(0, Down), At(600, Up)},
       {"400 key 76 down", "600 key 76 up"}},
      {"long and double on one row: two quick clicks give the double key",
       {true, true},
       {At(0, Down), At(50, Up), At(100, Down), At(150, Up)},
       {"100 key 68 down", "150 key 68 up"}},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST(RowActions, ARowWithNeitherActsAtThePressAsAlways) {
  RunCase({"a plain row", {}, {At(0, Down), At(500, Up)}, {"0 key 81 down", "0 key 81 up"}});
}

TEST(RowActions, SwitchStopAndExitEndAPressWithNothingSentOrLeftDown) {
  const struct {
    const char* name;
    std::function<void(EngineRig&)> act;
  } endings[] = {
      {"another window in front", [](EngineRig& r) { r.setGate(false, 0x300); }},
      {"stop", [](EngineRig& r) { r.engine.stop(); }},
      {"exit", [](EngineRig& r) { r.engine.releaseAll(); }},
  };
  for (const auto& end : endings) {
    SCOPED_TRACE(end.name);
    const Case cases[] = {
        {"during the long key",
         {true, true},
         {At(0, Down), At(500, end.act), At(600, Up)},
         {"400 key 76 down", "500 key 76 up"}},
        {"before the long press", {true, true}, {At(0, Down), At(100, end.act), At(600, Up)}, {}},
        {"while waiting for a second press", {false, true}, {At(0, Down), At(50, Up), At(100, end.act)}, {}},
        {"during the double key",
         {false, true},
         {At(0, Down), At(50, Up), At(100, Down), At(150, end.act), At(200, Up)},
         {"100 key 68 down", "150 key 68 up"}},
    };
    for (const Case& c : cases) RunCase(c);
  }
}

TEST(RowActions, ThePressTimeHoldsATapAndItsClickFollowsTheUp) {
  const struct {
    const char* name;
    int tapMs;
    bool delay;
    Words expected;
  } cases[] = {
      {"no press time: up at once", 0, false, {"0 key 81 down", "0 key 81 up", "0 left down", "0 left up"}},
      {"40 ms", 40, false, {"0 key 81 down", "40 key 81 up", "40 left down", "40 left up"}},
      {"the click's delay counts from the up",
       40,
       true,
       {"0 key 81 down", "40 key 81 up", "240 left down", "240 left up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.config.tapMs = c.tapMs;
    r.delayClicks(c.delay, 200);
    r.bind(1, KeyQ, ActionLeftClick);
    EXPECT_EQ(RunTimed(r, {At(0, Down), At(10, Up)}, 1000), c.expected);
    EXPECT_TRUE(r.engine.heldKeys().empty());
  }
}

TEST(RowActions, ThePressTimeWithModifiersAndAHoldRow) {
  EngineRig r;
  r.start();
  r.config.tapMs = 30;
  r.config.rows[1].mods = engine::ModCtrl;
  r.config.rows[2].mode = engine::PressMode::Hold;
  r.bind(1, KeyQ, ActionNone);
  r.bind(2, 'H', ActionNone);
  EXPECT_EQ(
      RunTimed(r, {At(0, Down), At(5, Up), At(100, {WM_MBUTTONDOWN_}), At(300, {WM_MBUTTONUP_})}, 1000),
      (Words{"0 key 162 down", "0 key 81 down", "30 key 81 up", "30 key 162 up", "100 key 72 down", "300 key 72 up"}));
}

TEST(RowActions, APressTimeTapEndsEarlyOnStop) {
  EngineRig r;
  r.start();
  r.config.tapMs = 100;
  r.bind(1, KeyQ, ActionLeftClick);
  EXPECT_EQ(RunTimed(r, {At(0, Down), At(5, Up), At(50, [](EngineRig& rig) { rig.engine.stop(); })}, 1000),
            (Words{"0 key 81 down", "50 key 81 up"}));
}

}  // namespace
}  // namespace quorvane::testing

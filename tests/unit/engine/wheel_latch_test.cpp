// The one-second wheel latch: with the switch on, a bound wheel direction
// fires once and swallows further notches until the tick releases the latch.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using engine::ActionNone;
using platform::WM_MOUSEWHEEL_;

constexpr MouseStep Up{WM_MOUSEWHEEL_, NotchUp};
constexpr MouseStep Down{WM_MOUSEWHEEL_, NotchDown};

int KeyPresses(const EngineRig& r) {
  int presses = 0;
  for (const auto& w : r.injected()) presses += w.ends_with(" down") && w.starts_with("key");
  return presses;
}

struct LatchCase {
  const char* name;
  bool latch;          // the switch
  std::int32_t upKey;  // key of row 3 (no action)
  std::vector<MouseStep> steps;
  std::string outcome;
  int keyStrokes;  // key presses injected
  bool upLatched;
  bool downLatched;
};

TEST(WheelLatch, FiresOnceWhileLatched) {
  const LatchCase cases[] = {
      {"switch off: every notch fires", false, 'D', {Up, Up, Up}, "SSS", 3, false, false},
      {"switch on: first notch fires, the rest are swallowed", true, 'D', {Up, Up, Up}, "SSS", 1, true, false},
      {"the two directions latch apart", true, 'D', {Up, Down, Up, Down}, "SSSS", 2, true, true},
      {"an unbound direction passes and never latches", true, 0, {Up, Up}, "PP", 0, false, false},
      {"a key that cannot be sent leaves the row unbound: passes, never latches",
       true,
       300,
       {Up, Up},
       "PP",
       0,
       false,
       false},
      {"a zero notch neither fires nor latches", true, 'D', {{WM_MOUSEWHEEL_, 0}}, "P", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.wheelLatch(c.latch);
    r.bind(3, c.upKey, ActionNone);
    r.bind(4, 'E', ActionNone);
    EXPECT_EQ(r.feedAll(c.steps), c.outcome);
    EXPECT_EQ(KeyPresses(r), c.keyStrokes);
    EXPECT_EQ(r.engine.wheelLatched(true), c.upLatched);
    EXPECT_EQ(r.engine.wheelLatched(false), c.downLatched);
  }
}

TEST(WheelLatch, ALatchHoldsForOneSecondFromTheNotchThatFired) {
  struct Case {
    const char* name;
    std::vector<TimedStep> steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"notches within the second are swallowed without a key",
       {At(0, Up), At(500, Up), At(999, Up)},
       {"0 key 68 down", "0 key 68 up"}},
      {"the first notch after the second fires and latches anew",
       {At(0, Up), At(1000, Up), At(1500, Up), At(2000, Up)},
       {"0 key 68 down", "0 key 68 up", "1000 key 68 down", "1000 key 68 up", "2000 key 68 down", "2000 key 68 up"}},
      {"swallowed notches do not lengthen it",
       {At(0, Up), At(300, Up), At(600, Up), At(900, Up), At(1200, Up)},
       {"0 key 68 down", "0 key 68 up", "1200 key 68 down", "1200 key 68 up"}},
      {"each direction counts its own second",
       {At(0, Up), At(600, Down), At(1000, Up), At(1000, Down), At(1600, Down)},
       {"0 key 68 down", "0 key 68 up", "600 key 69 down", "600 key 69 up", "1000 key 68 down", "1000 key 68 up",
        "1600 key 69 down", "1600 key 69 up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.wheelLatch(true);
    r.bind(3, 'D', ActionNone);
    r.bind(4, 'E', ActionNone);
    EXPECT_EQ(RunTimed(r, c.steps, 5000), c.expected);
    EXPECT_FALSE(r.engine.wheelLatched(true));
    EXPECT_FALSE(r.engine.wheelLatched(false));
  }
}

TEST(WheelLatch, ItsEndIsTheEnginesNextDeadline) {
  EngineRig r;
  r.start();
  r.wheelLatch(true);
  r.bind(3, 'D', ActionNone);
  RunTimed(r, {At(250, Up)}, 250);
  EXPECT_EQ(r.engine.nextDeadline(), 1250 * engine::MicrosPerMs);
  r.advanceTo(1249);
  EXPECT_TRUE(r.engine.wheelLatched(true));
  r.advanceTo(1250);
  EXPECT_FALSE(r.engine.wheelLatched(true));
  EXPECT_EQ(r.engine.nextDeadline(), std::nullopt);
}

TEST(WheelLatch, LatchedNotchSwallowedEvenAfterRowUnbound) {
  // The latch answers before the row is looked at, as the user still turns the
  // same wheel burst.
  EngineRig r;
  r.start();
  r.wheelLatch(true);
  r.bind(3, 'D', ActionNone);
  EXPECT_EQ(r.feed(Up), "S");
  r.bind(3, 0, ActionNone);
  EXPECT_EQ(r.feed(Up), "S");
  EXPECT_EQ(r.feed(Down), "P") << "the other direction is not latched";
  EXPECT_EQ(KeyPresses(r), 1);
}

TEST(WheelLatch, SwitchedOffTheLatchNoLongerHolds) {
  EngineRig r;
  r.start();
  r.wheelLatch(true);
  r.bind(3, 'D', ActionNone);
  EXPECT_EQ(r.feedAll({Up, Up}), "SS");
  r.wheelLatch(false);
  EXPECT_EQ(r.feedAll({Up, Up}), "SS");
  EXPECT_EQ(KeyPresses(r), 3) << "every notch fires again at once";
}

}  // namespace
}  // namespace quorvane::testing

// The one-second wheel latch: with the switch ticked a bound wheel direction
// fires once and swallows further notches until the latch is released.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using platform::WM_MOUSEWHEEL_;

constexpr MouseStep Up{WM_MOUSEWHEEL_, NotchUp};
constexpr MouseStep Down{WM_MOUSEWHEEL_, NotchDown};

struct LatchCase {
  const char* name;
  int wheelReset;          // Value of chkWheelReset
  std::int32_t upKey;      // key of row 3 (0 with no action: unbound)
  std::vector<MouseStep> steps;
  std::string outcome;
  int keyStrokes;          // key presses injected
  bool upLatched;
  bool downLatched;
};

TEST(WheelLatch, FiresOnceWhileLatched) {
  const LatchCase cases[] = {
      {"switch clear: every notch fires", 0, 'D', {Up, Up, Up}, "SSS", 3, false, false},
      {"switch greyed counts as clear", 2, 'D', {Up, Up}, "SS", 2, false, false},
      {"switch ticked: first notch fires, the rest are swallowed", 1, 'D', {Up, Up, Up}, "SSS", 1, true, false},
      {"the two directions latch apart", 1, 'D', {Up, Down, Up, Down}, "SSSS", 2, true, true},
      {"an unbound direction passes and never latches", 1, 0, {Up, Up}, "PP", 0, false, false},
      {"a row that fails to fire passes and never latches", 1, 300, {Up, Up}, "PP", 0, false, false},
      {"a zero notch neither fires nor latches", 1, 'D', {{WM_MOUSEWHEEL_, 0}}, "P", 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.chkWheelReset.setValue(c.wheelReset);
    EngineRig::bind(3, c.upKey, hook::ActionNone);
    EngineRig::bind(4, 'E', hook::ActionNone);
    EXPECT_EQ(r.feedAll(c.steps), c.outcome);
    int presses = 0;
    for (const auto& w : r.injected()) presses += w.ends_with(" down");
    EXPECT_EQ(presses, c.keyStrokes);
    EXPECT_EQ(hook::WheelUpLatched, c.upLatched);
    EXPECT_EQ(hook::WheelDownLatched, c.downLatched);
  }
}

TEST(WheelLatch, ReleasedLatchFiresAgain) {
  EngineRig r;
  r.start();
  r.chkWheelReset.setValue(1);
  EngineRig::bind(3, 'D', hook::ActionNone);
  EXPECT_EQ(r.feedAll({Up, Up}), "SS");
  hook::WheelUpLatched = false;  // what the gate timer does on its third tick
  EXPECT_EQ(r.feed(Up), "S");
  EXPECT_EQ(r.injected().size(), 4u) << "two strokes of D expected";
  EXPECT_TRUE(hook::WheelUpLatched);
}

TEST(WheelLatch, LatchedNotchSwallowedEvenAfterRowUnbound) {
  // The latch answers before the row is looked at, as the user still turns the
  // same wheel burst.
  EngineRig r;
  r.start();
  r.chkWheelReset.setValue(1);
  EngineRig::bind(3, 'D', hook::ActionNone);
  EXPECT_EQ(r.feed(Up), "S");
  EngineRig::bind(3, 0, hook::ActionNone);
  EXPECT_EQ(r.feed(Up), "S");
  EXPECT_EQ(hook::LastWheelData, NotchUp);
}

}  // namespace
}  // namespace quorvane::testing

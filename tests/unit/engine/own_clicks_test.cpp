// The program's own clicks come back into the hook, at once (inside
// mouse_event, as on Windows) or later; either way they are never mapped.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;
using Words = std::vector<std::string>;

struct Mode {
  const char* name;
  sim::Delivery delivery;
};
constexpr Mode Modes[] = {{"immediate", sim::Delivery::Immediate}, {"deferred", sim::Delivery::Deferred}};

struct OwnClickCase {
  const char* name;
  int row;
  std::int32_t action;
  MouseStep press;
  Words injected;
  Words delivered;
};

TEST(OwnClicks, PassUnmappedInBothDeliveryModes) {
  // Every row below is bound and would map its own click again if it were
  // seen as the user's: a loop, or a click turned into a key.
  const OwnClickCase cases[] = {
      {"right button clicks left, left row bound", 1, hook::ActionLeftClick, {WM_RBUTTONDOWN_},
       {"key 66 down", "key 66 up", "left down", "left up"}, {"left down (own)", "left up (own)"}},
      {"left button clicks left: no loop", 0, hook::ActionLeftClick, {WM_LBUTTONDOWN_},
       {"key 65 down", "key 65 up", "left down", "left up"}, {"left down (own)", "left up (own)"}},
      {"right button clicks right: no loop", 1, hook::ActionRightClick, {WM_RBUTTONDOWN_},
       {"key 66 down", "key 66 up", "right down", "right up"}, {"right down (own)", "right up (own)"}},
      {"left button double-clicks left: no loop", 0, hook::ActionDoubleLeft, {WM_LBUTTONDOWN_},
       {"key 65 down", "key 65 up", "left down", "left up", "left down", "left up"},
       {"left down (own)", "left up (own)", "left down (own)", "left up (own)"}},
      {"side button clicks left", 5, hook::ActionLeftClick, {WM_XBUTTONDOWN_, XButton1},
       {"key 70 down", "key 70 up", "left down", "left up"}, {"left down (own)", "left up (own)"}},
  };
  for (const auto& m : Modes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(m.name) + ": " + c.name);
      EngineRig r;
      r.input.delivery = m.delivery;
      r.start();
      for (int row = 0; row < 3; ++row) EngineRig::bind(row, 'A' + row, hook::ActionLeftClick);
      EngineRig::learned(0, WM_XBUTTONDOWN_, XButton1);
      EngineRig::bind(c.row, 'A' + c.row, c.action);
      EXPECT_EQ(r.feed(c.press), "S");
      r.deliver();
      ASSERT_FALSE(r.looped());
      EXPECT_TRUE(hook::IsStarted);
      EXPECT_EQ(r.injected(), c.injected);
      EXPECT_EQ(r.delivered(), c.delivered);
    }
  }
}

TEST(OwnClicks, DelayedClickComesBackAfterArmingIsSet) {
  // Deferred delivery of a delayed click: by the time the events arrive the
  // flag is set again, and only the signature keeps them from mapping.
  EngineRig r;
  r.input.delivery = sim::Delivery::Deferred;
  r.start();
  r.chkWaitTime.setValue(1);
  EngineRig::bind(0, 'A', hook::ActionLeftClick);
  EngineRig::bind(1, 'B', hook::ActionLeftClick);
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  r.advance(200);
  ASSERT_TRUE(hook::IsStarted);
  r.deliver();
  ASSERT_FALSE(r.looped());
  EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up", "left down", "left up"}));
  EXPECT_EQ(r.delivered(), (Words{"left down (own)", "left up (own)"}));
  EXPECT_FALSE(r.timerDelay[0]->enabled()) << "the left row was not fired by the own click";
}

}  // namespace
}  // namespace quorvane::testing

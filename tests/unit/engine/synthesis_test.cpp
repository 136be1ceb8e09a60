// Key strokes and clicks as they are injected.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "engine/mKeysEvent.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
namespace keys = mKeysEvent;
using Words = std::vector<std::string>;

TEST(Synthesis, SendKeyStroke) {
  struct Case {
    const char* name;
    std::int32_t kind, code, scan;
    bool ok;
    Words injected;
  };
  const Case cases[] = {
      {"press and release", keys::PressAndRelease, 65, 255, true, {"key 65 down", "key 65 up"}},
      {"press only", keys::PressOnly, 65, 255, true, {"key 65 down"}},
      {"release only", keys::ReleaseOnly, 65, 255, true, {"key 65 up"}},
      {"unknown kind 3", 3, 65, 255, true, {}},
      {"unknown kind -1", -1, 65, 255, true, {}},
      {"code 0 sends nothing", keys::PressAndRelease, 0, 255, true, {}},
      {"code -1 sends nothing", keys::PressAndRelease, -1, 255, true, {}},
      {"code 255 is the last byte", keys::PressAndRelease, 255, 255, true, {"key 255 down", "key 255 up"}},
      {"code 256 does not fit a byte", keys::PressAndRelease, 256, 255, false, {}},
      {"code 256 with an unknown kind still fails", 7, 256, 255, false, {}},
      {"scan code passed through", keys::PressOnly, 13, 0, true, {"key 13 down scan 0"}},
      {"navigation keys get no extended flag", keys::PressAndRelease, 37, 255, true, {"key 37 down", "key 37 up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    EXPECT_EQ(keys::SendKeyStroke(c.kind, c.code, c.scan), c.ok);
    EXPECT_EQ(r.injected(), c.injected);
  }
}

TEST(Synthesis, PerformMouseAction) {
  struct Case {
    const char* name;
    std::int32_t action;
    Words injected;
  };
  const Case cases[] = {
      {"none", hook::ActionNone, {}},
      {"left click", hook::ActionLeftClick, {"left down", "left up"}},
      {"right click", hook::ActionRightClick, {"right down", "right up"}},
      {"double left click is two whole clicks", hook::ActionDoubleLeft,
       {"left down", "left up", "left down", "left up"}},
      {"no selection (-1)", -1, {}},
      {"out of range 4", 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    EngineRig::bind(7, 0, c.action);
    hook::PerformMouseAction(7);
    EXPECT_EQ(r.injected(), c.injected);
  }
}

// A hook placed after the engine's records the arming flag whenever one of
// the program's own clicks reaches it.
std::vector<bool>* startedSeen = nullptr;
std::intptr_t RecordStarted(int, std::uintptr_t, std::intptr_t) {
  if (startedSeen) startedSeen->push_back(hook::IsStarted);
  return 0;
}

TEST(Synthesis, ClicksRunWithArmingClearedAndLeaveItSet) {
  for (bool startedBefore : {true, false}) {
    SCOPED_TRACE(startedBefore ? "started before" : "stopped before");
    EngineRig r;
    std::vector<bool> seen;
    startedSeen = &seen;
    r.input.setMouseHook(&RecordStarted);
    r.start();
    hook::IsStarted = startedBefore;
    keys::ClickRight();
    startedSeen = nullptr;
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(hook::IsStarted) << "set after the click whatever it was before";
    EXPECT_EQ(r.delivered(), (Words{"right down (own)", "right up (own)"}));
  }
}

}  // namespace
}  // namespace quorvane::testing

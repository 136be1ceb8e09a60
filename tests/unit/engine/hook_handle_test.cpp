// Installing and removing the low-level mouse hook.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;

TEST(HookHandle, InstallKeepsAnInstalledHook) {
  EngineRig r;
  EXPECT_TRUE(hook::InstallMouseHook());
  const auto first = hook::HookHandle;
  EXPECT_GT(first, 0);
  EXPECT_TRUE(hook::InstallMouseHook());
  EXPECT_EQ(hook::HookHandle, first);
  EXPECT_EQ(r.input.hookCount(), 1u);
}

TEST(HookHandle, FailedInstallLeavesZeroAndTheNextOneInstalls) {
  EngineRig r;
  r.input.failNextHookInstall = true;
  EXPECT_FALSE(hook::InstallMouseHook());
  EXPECT_EQ(hook::HookHandle, 0);
  EXPECT_EQ(r.input.hookCount(), 0u);
  EXPECT_TRUE(hook::InstallMouseHook());
  EXPECT_EQ(r.input.hookCount(), 1u);
}

TEST(HookHandle, RemovalResult) {
  struct Case {
    const char* name;
    bool installed;
    bool unhookFails;
    bool result;
    std::intptr_t handleAfter;
  };
  const Case cases[] = {
      {"removal succeeds", true, false, true, 0},
      {"removal fails", true, true, false, -1},
      {"nothing installed: the call fails", false, false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    if (c.installed) hook::InstallMouseHook();
    const auto before = hook::HookHandle;
    r.input.failNextUnhook = c.unhookFails;
    EXPECT_EQ(hook::RemoveMouseHook(), c.result);
    EXPECT_EQ(hook::HookHandle, c.handleAfter);
    // Either way the next start installs a fresh hook.
    EXPECT_TRUE(hook::InstallMouseHook());
    EXPECT_GT(hook::HookHandle, 0);
    EXPECT_NE(hook::HookHandle, before);
  }
}

TEST(HookHandle, RemovedHookSeesNothing) {
  EngineRig r;
  r.start();
  EngineRig::bind(0, 'A', hook::ActionLeftClick);
  hook::RemoveMouseHook();
  EXPECT_EQ(r.feed({platform::WM_LBUTTONDOWN_}), "P");
  EXPECT_EQ(r.input.hookCalls(), 0);
  EXPECT_TRUE(r.injected().empty());
}

}  // namespace
}  // namespace quorvane::testing

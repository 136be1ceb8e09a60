// Installing and removing the low-level mouse hook: the engine is called for
// every event exactly while its hook is installed, and a start after any
// kind of removal asks the system for a new hook.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using platform::WM_LBUTTONDOWN_;

TEST(HookInstall, InstallKeepsAnInstalledHook) {
  EngineRig r;
  EXPECT_TRUE(r.input.installMouseHook(r.engine));
  EXPECT_TRUE(r.input.installMouseHook(r.engine)) << "already installed for this handler";
  EXPECT_EQ(r.input.hookInstalls(), 1) << "the system is asked once";
  EXPECT_EQ(r.input.hookCount(), 1u);
  EXPECT_TRUE(r.input.mouseHookInstalled());
}

TEST(HookInstall, OneHandlerAtATime) {
  EngineRig r;
  r.start();
  r.bind(0, 'A', engine::ActionNone);
  engine::MappingEngine second{r.synthesis, r.synthesis};
  EXPECT_FALSE(r.input.installMouseHook(second));
  EXPECT_EQ(r.input.hookCount(), 1u);
  EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S") << "the first engine still maps";
  EXPECT_EQ(r.input.hookCalls(), 1);
}

TEST(HookInstall, FailedInstallInstallsNothingAndTheNextOneAsksAgain) {
  EngineRig r;
  r.input.failNextHookInstall = true;
  EXPECT_FALSE(r.input.installMouseHook(r.engine));
  EXPECT_FALSE(r.input.mouseHookInstalled());
  EXPECT_EQ(r.input.hookCount(), 0u);
  EXPECT_TRUE(r.input.installMouseHook(r.engine));
  EXPECT_EQ(r.input.hookInstalls(), 2);
  EXPECT_EQ(r.input.hookCount(), 1u);
}

TEST(HookInstall, RemovalResultAndTheNextStart) {
  struct Case {
    const char* name;
    bool installed;
    bool refused;  // the system refuses the removal
    bool dropped;  // the system dropped the hook before
    bool result;
    std::size_t leftInChain;  // hooks left in the chain after the removal
  };
  const Case cases[] = {
      {"removal succeeds", true, false, false, true, 0},
      // The refused hook stays in the chain, detached: it never calls the engine again.
      {"removal refused", true, true, false, false, 1},
      {"nothing installed: the call fails", false, false, false, false, 0},
      {"the system had dropped the hook", true, false, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.bind(0, 'A', engine::ActionNone);
    if (c.installed) r.start();
    if (c.dropped) r.input.dropProgramHook();
    r.input.failNextUnhook = c.refused;
    EXPECT_EQ(r.input.removeMouseHook(), c.result);
    EXPECT_FALSE(r.input.mouseHookInstalled());
    EXPECT_EQ(r.input.hookCount(), c.leftInChain);
    EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "P");
    EXPECT_EQ(r.input.hookCalls(), 0);

    // Either way the next start asks the system for a fresh hook.
    const int installsBefore = r.input.hookInstalls();
    r.start();
    EXPECT_EQ(r.input.hookInstalls(), installsBefore + 1);
    EXPECT_TRUE(r.input.mouseHookInstalled());
    EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S");
    EXPECT_EQ(r.input.hookCalls(), 1) << "the engine is called once per event";
    EXPECT_EQ(r.injected(), (std::vector<std::string>{"key 65 down", "key 65 up"}));
  }
}

TEST(HookInstall, RemovedHookSeesNothing) {
  EngineRig r;
  r.start();
  r.bind(0, 'A', engine::ActionLeftClick);
  EXPECT_TRUE(r.input.removeMouseHook());
  EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "P");
  EXPECT_EQ(r.input.hookCalls(), 0);
  EXPECT_TRUE(r.injected().empty());
}

}  // namespace
}  // namespace quorvane::testing

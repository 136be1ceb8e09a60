// The mapping keeps its hook installed while it is meant to be: when the
// system drops it without a word, and after the session is unlocked or the
// machine wakes. A fresh hook goes in before the old one comes out.
#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using platform::WM_RBUTTONDOWN_;
using platform::WM_RBUTTONUP_;

class HookWatch : public MainWindowTest {
 protected:
  HookWatch() {
    BindRow(1, 'A', engine::ActionNone);
    StartMapping();
  }
  // The user moves the mouse about for `ms` milliseconds.
  void MoveAbout(int ms) {
    for (int t = 0; t < ms; t += 100) {
      s.clock.advance(100);
      s.input.moveCursor(t % 700, t % 300);
    }
  }
  bool RightPressSwallowed() { return !s.input.mouse(WM_RBUTTONDOWN_); }
};

TEST_F(HookWatch, ADroppedHookIsInstalledAgainOnceTheMouseMoves) {
  const int installs = s.input.hookInstalls();
  s.input.dropProgramHook();
  EXPECT_FALSE(RightPressSwallowed()) << "the system no longer calls the hook";
  s.input.mouse(WM_RBUTTONUP_);
  MoveAbout(8000);
  EXPECT_EQ(s.input.hookInstalls(), installs + 1);
  EXPECT_TRUE(RightPressSwallowed());
  EXPECT_FALSE(s.input.mouse(WM_RBUTTONUP_));
}

TEST_F(HookWatch, AWorkingHookIsLeftAlone) {
  const int installs = s.input.hookInstalls();
  MoveAbout(20000);
  EXPECT_EQ(s.input.hookInstalls(), installs);
}

TEST_F(HookWatch, TypingAloneNeverCounts) {
  const int installs = s.input.hookInstalls();
  s.input.dropProgramHook();
  for (int t = 0; t < 20000; t += 100) {
    s.clock.advance(100);
    s.input.typeKey('W');
  }
  EXPECT_EQ(s.input.hookInstalls(), installs);
}

TEST_F(HookWatch, AHookTheSystemRefusesToPutBackIsShown) {
  s.input.dropProgramHook();
  s.input.failNextHookInstall = true;
  MoveAbout(8000);
  EXPECT_TRUE(mainWindow->mappingStatus().hookFailed);
  MoveAbout(4000);
  EXPECT_FALSE(mainWindow->mappingStatus().hookFailed) << "asked again, and this time it worked";
  EXPECT_TRUE(RightPressSwallowed());
}

TEST_F(HookWatch, NothingIsWatchedWhileNoGameIsInFront) {
  // The hook is meant to be absent then: no re-install for a hook that was removed on purpose.
  sim::SimWindow w;
  w.title = "Other";
  s.desktop.activate(s.desktop.addWindow(w));
  ASSERT_EQ(s.input.hookCount(), 0u);
  const int installs = s.input.hookInstalls();
  MoveAbout(20000);
  EXPECT_EQ(s.input.hookInstalls(), installs);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

TEST_F(HookWatch, NothingIsWatchedWhileStopped) {
  ui->startButton.click();
  const int installs = s.input.hookInstalls();
  MoveAbout(20000);
  EXPECT_EQ(s.input.hookInstalls(), installs);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// Installing again keeps what the engine knows: a press swallowed before
// keeps its release swallowed after, and nothing fires twice. The fresh hook
// is in before the old one goes, so no event slips past in between.
TEST_F(HookWatch, ResumingInstallsAgainAndKeepsThePressRecord) {
  ASSERT_TRUE(RightPressSwallowed());
  s.input.clearLogs();
  const int installs = s.input.hookInstalls();
  mainWindow->SessionResumed();
  EXPECT_EQ(s.input.hookInstalls(), installs + 1);
  EXPECT_EQ(s.input.hookCount(), 1u);
  EXPECT_EQ(s.input.eventsWithTwoHooks, 0);
  EXPECT_FALSE(s.input.mouse(WM_RBUTTONUP_)) << "the release of the swallowed press";
  EXPECT_TRUE(s.input.injected().empty()) << "nothing fired again";
}

TEST_F(HookWatch, ResumingWhileStoppedInstallsNothing) {
  ui->startButton.click();
  mainWindow->SessionResumed();
  EXPECT_EQ(s.input.hookCount(), 0u);
}

}  // namespace
}  // namespace quorvane::testing

// The window keeps the mapping's hook installed: when the system drops it
// without a word, and after the session is unlocked or the machine wakes.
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
      frm->engine().updateGate(true);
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

TEST_F(HookWatch, NothingIsWatchedWhileStopped) {
  ui->startButton.click();
  const int installs = s.input.hookInstalls();
  MoveAbout(20000);
  EXPECT_EQ(s.input.hookInstalls(), installs);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// Installing again keeps what the engine knows: a press swallowed before
// keeps its release swallowed after, and nothing fires twice.
TEST_F(HookWatch, ResumingInstallsAgainAndKeepsThePressRecord) {
  ASSERT_TRUE(RightPressSwallowed());
  s.input.clearLogs();
  const int installs = s.input.hookInstalls();
  frm->SessionResumed();
  EXPECT_EQ(s.input.hookInstalls(), installs + 1);
  EXPECT_EQ(s.input.hookCount(), 1u);
  EXPECT_FALSE(s.input.mouse(WM_RBUTTONUP_)) << "the release of the swallowed press";
  EXPECT_TRUE(s.input.injected().empty()) << "nothing fired again";
}

TEST_F(HookWatch, ResumingWhileStoppedInstallsNothing) {
  ui->startButton.click();
  frm->SessionResumed();
  EXPECT_EQ(s.input.hookCount(), 0u);
}

}  // namespace
}  // namespace quorvane::testing

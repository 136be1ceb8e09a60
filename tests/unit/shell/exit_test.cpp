#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";

class ExitPathTest : public MainWindowTest {
 protected:
  ExitPathTest() { EXPECT_TRUE(frm->Start()); }
  std::string Ini() const { return s.profile.file(IniFile).value_or(""); }
  bool Saved() const { return Ini().find("StartBool=") != std::string::npos; }
  int Deletes() const {
    int n = 0;
    for (const auto& r : s.notifyIcon.requests) n += r.message == platform::NIM_DELETE_;
    return n;
  }
};

TEST_F(ExitPathTest, ExitWhileMappingSavesItOnThenUnhooks) {
  frm->cmdStart.click();
  ASSERT_TRUE(hook::IsStarted);
  frm->cmdExit.userClick();
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos) << Ini();
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(hook::IsStarted) << "the flag itself is left alone";
  EXPECT_FALSE(frm->TimerAD.enabled());
  EXPECT_FALSE(frm->FlySysTray.InTray());
  EXPECT_EQ(Deletes(), 1);
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, ExitWhileStoppedSavesItOffAndTriesNoUnhook) {
  frm->mnuEndMe->click();
  EXPECT_NE(Ini().find("StartBool=0"), std::string::npos) << Ini();
  EXPECT_EQ(hook::HookHandle, 0) << "no removal was attempted";
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, ClosingTheWindowSavesNothing) {
  frm->RequestUnload();
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(s.shell.ended);
  EXPECT_TRUE(frm->FlySysTray.InTray());
}

TEST_F(ExitPathTest, UnwritableSettingsStillEndTheProgram) {
  s.profile.unwritableFolders.insert("C:\\Games\\Quorvane");
  frm->cmdStart.click();
  frm->cmdExit.userClick();
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, SessionEndSavesAndCleansUpOnce) {
  frm->cmdStart.click();
  frm->cmdHide_Click();
  frm->SessionEnding();
  EXPECT_TRUE(Saved());
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos);
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_EQ(Deletes(), 1);
  EXPECT_FALSE(s.shell.ended) << "the system ends the process itself";

  const std::size_t writes = s.profile.writes.size();
  frm->SessionEnding();
  frm->cmdExit.userClick();
  EXPECT_EQ(s.profile.writes.size(), writes) << "nothing is saved twice";
  EXPECT_EQ(Deletes(), 1);
}

TEST_F(ExitPathTest, ExitWithADelayedClickPending) {
  frm->chkWaitTime.setValue(1);
  frm->svWaitTime.setValue(500);
  frm->cbMana[1]->setListIndex(1);
  hook::RowMouseAction[1] = 1;
  hook::RowKeyCode[1] = 'A';
  frm->cmdStart.click();
  hook::TargetActive = true;
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  ASSERT_TRUE(frm->TimerDelay[1]->enabled());
  frm->cmdExit.userClick();
  EXPECT_TRUE(s.shell.ended);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

}  // namespace
}  // namespace quorvane::testing

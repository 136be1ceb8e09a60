#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "settings/mINIFile.h"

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
  EXPECT_TRUE(s.shell.messageBoxes.empty()) << "a settings file that cannot be written is lost quietly";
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

// A list only a hand-edited file can give: longer than the file can take back.
class TooLongTargetsAtExit : public MainWindowTest {
 protected:
  TooLongTargetsAtExit() {
    s.profile.setFile(IniFile, "[Quorvane]\r\nWindows=kept.exe|\r\n");
    EXPECT_TRUE(frm->Start());
    std::vector<std::string> many;
    for (int i = 0; i < 301; ++i) many.push_back((std::to_string(i) + std::string(108, 'n')).substr(0, 108));
    frm->targetList.assign(many);
    frm->cmdStart.click();
  }
  std::string Saved(const std::string& key) {
    return mINIFile::ReadIniValue(s.profile, IniFile, "Quorvane", key);
  }
};

TEST_F(TooLongTargetsAtExit, TheExitCommandKeepsTheFilesListAndSaysSoOnce) {
  bool hookedWhileTold = true;
  s.shell.onMessageBox = [&] { hookedWhileTold = s.input.hookCount() != 0; };
  frm->cmdExit.userClick();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "有效进程列表太长，无法保存！设置文件中保留了上次保存的列表。");
  EXPECT_EQ(s.shell.messageBoxes[0].title, "提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  EXPECT_FALSE(hookedWhileTold) << "the mapping is off before the box waits for the user";
  EXPECT_EQ(Saved("Windows"), "kept.exe|");
  EXPECT_EQ(Saved("StartBool"), "1") << "the rest is saved";
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(TooLongTargetsAtExit, TheEndOfTheSessionIsNotHeldUpByAMessage) {
  frm->SessionEnding();
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  EXPECT_EQ(Saved("Windows"), "kept.exe|");
  EXPECT_EQ(Saved("StartBool"), "1");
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

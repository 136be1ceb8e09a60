#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "settings/ini_file.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";

class ExitPathTest : public MainWindowTest {
 protected:
  ExitPathTest() { EXPECT_TRUE(mainWindow->Start()); }
  std::string Ini() const { return s.profile.file(IniFile).value_or(""); }
  bool Saved() const { return Ini().find("StartBool=") != std::string::npos; }
  int Deletes() const {
    int n = 0;
    for (const auto& r : s.notifyIcon.requests) n += r.message == platform::NIM_DELETE_;
    return n;
  }
};

TEST_F(ExitPathTest, ExitWhileMappingSavesItOnThenUnhooks) {
  ui->startButton.click();
  ASSERT_TRUE(mainWindow->started());
  ui->exitButton.userClick();
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos) << Ini();
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(mainWindow->started()) << "the run state itself is left alone";
  EXPECT_FALSE(ui->mainTick.enabled());
  EXPECT_FALSE(ui->trayIcon.inTray());
  EXPECT_EQ(Deletes(), 1);
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, ExitWhileStoppedSavesItOffAndTriesNoUnhook) {
  ui->exitItem->click();
  EXPECT_NE(Ini().find("StartBool=0"), std::string::npos) << Ini();
  EXPECT_EQ(s.input.hookInstalls(), 0) << "no hook was ever asked for";
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, ClosingTheWindowSavesNothing) {
  mainWindow->RequestUnload();
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(s.shell.ended);
  EXPECT_TRUE(ui->trayIcon.inTray());
}

TEST_F(ExitPathTest, ACloseRequestFromOutsideTakesTheExitPath) {
  // Hidden in the tray with the mapping on, as a launcher or taskkill finds it.
  ui->delayBox.userClick();
  ui->delaySpin.setValue(500);
  BindRow(1, 'A', 1);
  StartMapping();
  ui->hideButton.click();
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  ASSERT_TRUE(mainWindow->engine().clickPending(1));
  s.input.clearLogs();
  mainWindow->CloseRequested();
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos) << Ini();
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_FALSE(ui->trayIcon.inTray());
  EXPECT_EQ(Deletes(), 1);
  EXPECT_TRUE(s.shell.ended);
  EXPECT_TRUE(mainWindow->exiting());
  s.clock.advance(1000);
  EXPECT_TRUE(s.input.injected().empty()) << "nothing is mapped after the request";
}

TEST_F(ExitPathTest, ACloseRequestIsNotHeldUpByAMessage) {
  s.profile.unwritableFolders.insert("C:\\Games\\Quorvane");
  ui->startButton.click();
  mainWindow->CloseRequested();
  EXPECT_TRUE(s.shell.messageBoxes.empty()) << "whoever asked is waiting for the process to end";
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(s.shell.ended);
}

TEST_F(ExitPathTest, UnwritableSettingsStillEndTheProgramAfterSayingSo) {
  s.profile.unwritableFolders.insert("C:\\Games\\Quorvane");
  bool hookedWhileTold = true;
  s.shell.onMessageBox = [&] { hookedWhileTold = s.input.hookCount() != 0; };
  ui->startButton.click();
  ui->exitButton.userClick();
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(s.shell.ended);
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u) << "a settings file that cannot be written is told once";
  EXPECT_NE(s.shell.messageBoxes[0].text.find(IniFile), std::string::npos) << "with its path";
  EXPECT_FALSE(hookedWhileTold) << "the mapping is off before the box waits for the user";
}

TEST_F(ExitPathTest, SessionEndSavesAndCleansUpOnce) {
  ui->startButton.click();
  ui->hideButton.click();
  mainWindow->SessionEnding();
  EXPECT_TRUE(Saved());
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos);
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_EQ(Deletes(), 1);
  EXPECT_FALSE(s.shell.ended) << "the system ends the process itself";

  const std::size_t writes = s.profile.writes.size();
  mainWindow->SessionEnding();
  ui->exitButton.userClick();
  EXPECT_EQ(s.profile.writes.size(), writes) << "nothing is saved twice";
  EXPECT_EQ(Deletes(), 1);
}

// A list only a hand-edited file can give: longer than the file can take back.
class TooLongTargetsAtExit : public MainWindowTest {
 protected:
  TooLongTargetsAtExit() {
    s.profile.setFile(IniFile, "[Quorvane]\r\nWindows=kept.exe|\r\n");
    EXPECT_TRUE(mainWindow->Start());
    std::vector<std::string> many;
    for (int i = 0; i < 301; ++i) many.push_back((std::to_string(i) + std::string(108, 'n')).substr(0, 108));
    mainWindow->targetList().assign(many);
    ui->startButton.click();
  }
  std::string Saved(const std::string& key) { return ini::ReadIniValue(s.profile, IniFile, "Quorvane", key); }
};

TEST_F(TooLongTargetsAtExit, TheExitCommandKeepsTheFilesListAndSaysSoOnce) {
  bool hookedWhileTold = true;
  s.shell.onMessageBox = [&] { hookedWhileTold = s.input.hookCount() != 0; };
  ui->exitButton.userClick();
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
  mainWindow->SessionEnding();
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  EXPECT_EQ(Saved("Windows"), "kept.exe|");
  EXPECT_EQ(Saved("StartBool"), "1");
}

TEST_F(ExitPathTest, ExitWithADelayedClickPending) {
  ui->delayBox.userClick();
  ui->delaySpin.setValue(500);
  BindRow(1, 'A', 1);
  StartMapping();
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  ASSERT_TRUE(mainWindow->engine().clickPending(1));
  s.input.clearLogs();
  ui->exitButton.userClick();
  EXPECT_TRUE(s.shell.ended);
  EXPECT_EQ(s.input.hookCount(), 0u);
  s.clock.advance(1000);
  EXPECT_TRUE(s.input.injected().empty()) << "no click lands after the exit";
}

TEST_F(ExitPathTest, SessionEndWithADelayedClickPending) {
  ui->delayBox.userClick();
  ui->delaySpin.setValue(500);
  BindRow(1, 'A', 1);
  StartMapping();
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  s.input.clearLogs();
  mainWindow->SessionEnding();
  s.clock.advance(1000);
  EXPECT_TRUE(s.input.injected().empty());
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// A slow save must not hold the desktop's mouse: the hook is gone before the
// first value is written.
TEST_F(ExitPathTest, TheHookIsRemovedBeforeTheSettingsAreWritten) {
  ui->startButton.click();
  std::size_t hooksAtFirstWrite = 99;
  s.profile.onRead = [&](const std::string&, const std::string&) {
    if (hooksAtFirstWrite == 99) hooksAtFirstWrite = s.input.hookCount();
  };
  ui->exitButton.userClick();
  EXPECT_EQ(hooksAtFirstWrite, 0u);
  EXPECT_NE(Ini().find("StartBool=1"), std::string::npos);
}

// Ending the program or the session while a side key is learned must not
// save the emptied slots that learning shows: learning ends first.
TEST_F(ExitPathTest, EndingWhileLearningKeepsTheOtherSideKeys) {
  for (const bool sessionEnd : {false, true}) {
    SCOPED_TRACE(sessionEnd ? "session end" : "exit command");
    sim::SimSystem sys;
    shell::MainWindow window(sys.system);
    const automation::MainWindowUi windowUi(window);
    ASSERT_TRUE(window.Start());
    window.engine().setSideKeys({{{523, 65536}, {523, 131072}, {526, 0}, {0, 0}}});
    windowUi.startButton.click();
    sys.shell.answers.push_back(platform::IDYES_);
    windowUi.sideKeyButtons[0]->click();
    ASSERT_TRUE(window.engine().learning().active);
    if (sessionEnd) window.SessionEnding();
    else windowUi.exitButton.userClick();
    const std::string ini = sys.profile.file(IniFile).value_or("");
    EXPECT_NE(ini.find("CustomMKA1=523"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CustomMKB1=131072"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CustomMKA2=526"), std::string::npos) << ini;
    EXPECT_NE(ini.find("CustomMKA0=0"), std::string::npos) << "the slot being learned was cleared: " << ini;
    EXPECT_FALSE(window.engine().learning().active);
  }
}

// A mapped button held when the program ends: its press was swallowed, so
// its release must not reach the game alone. The exit command keeps the
// hook for it a short while; the end of the session waits for nothing.
TEST_F(ExitPathTest, AButtonHeldAtTheEndIsWaitedForAShortWhile) {
  struct Case {
    const char* name;
    bool sessionEnd;
    bool letGoMeanwhile;
    bool releaseSwallowed;
    std::int64_t waitedMs;
  };
  const Case cases[] = {
      {"exit, let go while it waits", false, true, true, 0},
      {"exit, held past the wait", false, false, false, 3000},
      {"session end", true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem sys;
    shell::MainWindow window(sys.system);
    const automation::MainWindowUi windowUi(window);
    ASSERT_TRUE(window.Start());
    sys.desktop.addProcess(GamePid, {"C:\\Games\\game.exe"});
    sim::SimWindow w;
    w.processId = GamePid;
    sys.desktop.activate(sys.desktop.addWindow(w));
    window.targetList().add("game.exe");
    windowUi.keyFields[1]->userKeyDown('A', 0);
    windowUi.startButton.click();
    ASSERT_FALSE(sys.input.mouse(platform::WM_RBUTTONDOWN_)) << "the press is the row's";
    bool releaseReached = true;
    if (c.letGoMeanwhile)
      sys.hookThread.whileOwnerWaits = [&] { releaseReached = sys.input.mouse(platform::WM_RBUTTONUP_); };
    const std::int64_t before = sys.clock.now();
    if (c.sessionEnd) window.SessionEnding();
    else windowUi.exitButton.userClick();
    EXPECT_EQ(sys.clock.now() - before, c.waitedMs);
    EXPECT_EQ(sys.input.hookCount(), 0u) << "the hook is gone when the exit path goes on";
    EXPECT_EQ(sys.hookThread.endlessWaits, 0);
    if (!c.letGoMeanwhile) releaseReached = sys.input.mouse(platform::WM_RBUTTONUP_);
    EXPECT_EQ(releaseReached, !c.releaseSwallowed);
    EXPECT_EQ(sys.shell.ended, !c.sessionEnd);
    EXPECT_FALSE(sys.input.asyncKeyState('A') < 0) << "no key is left down";
  }
}

}  // namespace
}  // namespace quorvane::testing

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main_window_fixture.h"
#include "settings/ini_file.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";

using StartUpTest = MainWindowTest;

TEST_F(StartUpTest, FirstStartBuildsTheWholeRunningState) {
  ASSERT_TRUE(mainWindow->Start());

  EXPECT_EQ(s.shell.events.count("Quorvane"), 1u);
  EXPECT_EQ(s.shell.commonControlsInits, 1);
  EXPECT_TRUE(s.shell.hiddenFromTaskList);
  EXPECT_EQ(mainWindow->settingsPath(), IniFile);
  EXPECT_EQ(mainWindow->text(), "Quorvane - 游戏鼠标助手 - Pell");
  EXPECT_EQ(ui->titleLabel.text(), "Quorvane - 游戏鼠标助手");
  EXPECT_EQ(ui->hintLabel.text(), "说明: 修改鼠标按键后可组合 [Ctrl] 或 [Alt] 键临时解除鼠标映射效果");
  EXPECT_TRUE(ui->updateLink.visible());
  EXPECT_NE(ui->updateLink.Caption(), "检查更新");
  EXPECT_TRUE(mainWindow->visible());
  EXPECT_EQ(mainWindow->windowState(), forms::WindowState::Normal);
  EXPECT_EQ(s.forms.centered.count(mainWindow.get()), 1u);
  EXPECT_TRUE(ui->trayIcon.inTray());
  ASSERT_FALSE(s.notifyIcon.requests.empty());
  EXPECT_EQ(s.notifyIcon.requests[0].message, platform::NIM_ADD_);
  EXPECT_TRUE(ui->mainTick.enabled());
  EXPECT_EQ(ui->mainTick.interval(), 400);
  EXPECT_FALSE(mainWindow->started());
  EXPECT_FALSE(mainWindow->engine().started());
  EXPECT_FALSE(s.input.mouseHookInstalled());
  EXPECT_EQ(s.hookThread.wakeTime(), std::nullopt) << "the mapping thread sleeps until it is needed";
}

// The start stamp is a change like any other: saved, with the rest of a
// first start's settings, soon after the window is up.
TEST_F(StartUpTest, FirstStartSavesTheWholeFileWithTheStartStampSoonAfter) {
  ASSERT_TRUE(mainWindow->Start());
  EXPECT_TRUE(s.profile.writes.empty()) << "nothing while starting";
  EXPECT_EQ(ui->targetListBox.items(), std::vector<std::string>{"war3.exe"});
  s.clock.advance(500);
  EXPECT_EQ(ini::ReadIniValue(s.profile, mainWindow->settingsPath(), "Main", "Launch"), "2026-12-13 09:05");
  EXPECT_EQ(ini::ReadIniValue(s.profile, mainWindow->settingsPath(), "Quorvane", "Windows"), "war3.exe|");
}

TEST_F(StartUpTest, StandardFontGoesToTextBoxesCheckBoxesAndButtonsOnly) {
  ASSERT_TRUE(mainWindow->Start());
  const forms::Font standard{"宋体", 9, false, false};
  EXPECT_EQ(mainWindow->font(), standard);
  for (forms::Control* c : mainWindow->controls()) {
    SCOPED_TRACE(c->name() + "(" + std::to_string(c->index()) + ")");
    const auto k = c->kind();
    if (k == forms::ControlKind::TextBox || k == forms::ControlKind::CheckBox || k == forms::ControlKind::Button)
      EXPECT_EQ(c->font(), standard);
  }
  // The title band speaks the language's face too: its Chinese needs no
  // other font to lend it glyphs.
  EXPECT_EQ(ui->titleLabel.font(), (forms::Font{"宋体", 9, true, false}));
  EXPECT_EQ(ui->hintLabel.font(), (forms::Font{"宋体", 9, false, false}));
}

TEST_F(StartUpTest, SecondInstanceWarnsAndWritesNothing) {
  s.shell.events.insert("Quorvane");
  EXPECT_FALSE(mainWindow->Start());
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "Quorvane 已经在系统中运行，请注意屏幕右下角的小图标！");
  EXPECT_EQ(s.shell.messageBoxes[0].title, "Quorvane - 重复运行提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  EXPECT_TRUE(s.profile.writes.empty());
  EXPECT_EQ(s.profile.reads, 0);
  EXPECT_TRUE(s.notifyIcon.requests.empty());
  EXPECT_FALSE(mainWindow->visible());
}

struct GuardCase {
  const char* name;
  std::function<void(sim::SimShell&)> before;
  bool runs;
};

TEST_F(StartUpTest, TheGuardDecidesFromItsOneCreateOfTheMarker) {
  const GuardCase cases[] = {
      {"no other copy", [](sim::SimShell&) {}, true},
      {"another copy runs", [](sim::SimShell& sh) { sh.events.insert("Quorvane"); }, false},
      // A copy started at the same moment makes the marker between any look
      // and this copy's create: only the create's own answer is safe.
      {"another copy made it as this one started",
       [](sim::SimShell& sh) { sh.onCreateEvent = [&sh](const std::string& n) { sh.events.insert(n); }; }, false},
      {"the marker cannot be made", [](sim::SimShell& sh) { sh.refuseEvents = true; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem fresh;
    c.before(fresh.shell);
    shell::MainWindow window(fresh.system);
    EXPECT_EQ(window.Start(), c.runs);
    EXPECT_EQ(fresh.shell.eventCreations, 1);
    EXPECT_EQ(fresh.shell.messageBoxes.size(), c.runs ? 0u : 1u);
    EXPECT_EQ(window.visible(), c.runs);
  }
}

TEST_F(StartUpTest, TwoCopiesOnOneDesktopRunOnce) {
  ASSERT_TRUE(mainWindow->Start());
  shell::MainWindow second(s.system);
  EXPECT_FALSE(second.Start());
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "Quorvane 已经在系统中运行，请注意屏幕右下角的小图标！");
  // The first copy still holds its marker: a third copy is refused too.
  shell::MainWindow third(s.system);
  EXPECT_FALSE(third.Start());
  EXPECT_EQ(s.shell.messageBoxes.size(), 2u);
  EXPECT_TRUE(mainWindow->visible());
}

struct EndingCopyCase {
  const char* name;
  // What the copy holding the marker does while this one waits.
  std::function<void(sim::SimShell&, const std::string&)> meanwhile;
  bool runs;
};

TEST_F(StartUpTest, AStartWaitsBrieflyForACopyThatIsEnding) {
  const auto letGo = [](sim::SimShell& sh, const std::string& n) { sh.events.erase(sh.events.find(n)); };
  const EndingCopyCase cases[] = {
      {"it lets go within the wait", letGo, true},
      {"it keeps running", [](sim::SimShell&, const std::string&) {}, false},
      // A third copy started in the same moment takes the marker first.
      {"another start takes it first",
       [letGo](sim::SimShell& sh, const std::string& n) {
         letGo(sh, n);
         sh.onCreateEvent = [&sh](const std::string& m) { sh.events.insert(m); };
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem fresh;
    fresh.shell.events.insert("Quorvane");
    fresh.shell.whileWaitingForEvent = [&fresh, &c](const std::string& n) { c.meanwhile(fresh.shell, n); };
    shell::MainWindow window(fresh.system);
    EXPECT_EQ(window.Start(), c.runs);
    EXPECT_EQ(fresh.shell.eventWaits, std::vector<int>{2000}) << "one wait, about two seconds";
    EXPECT_EQ(fresh.shell.messageBoxes.size(), c.runs ? 0u : 1u);
    EXPECT_EQ(window.visible(), c.runs);
    // A copy that runs holds the marker once; one that warned holds it not
    // at all, so it never keeps the marker of a copy that ends meanwhile.
    const std::size_t others = c.runs ? 0u : 1u;
    EXPECT_EQ(fresh.shell.events.count("Quorvane"), others + (c.runs ? 1u : 0u));
  }
}

TEST_F(StartUpTest, ASecondStartWarnsThenBringsTheRunningWindowToTheFront) {
  struct Case {
    const char* name;
    std::function<void(shell::MainWindow&, automation::MainWindowUi&)> before;
  };
  const Case cases[] = {
      {"shown", [](shell::MainWindow&, automation::MainWindowUi&) {}},
      {"hidden in the tray", [](shell::MainWindow&, automation::MainWindowUi& u) { u.hideButton.click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem desk;
    shell::MainWindow running(desk.system);
    ASSERT_TRUE(running.Start());
    automation::MainWindowUi runningUi(running);
    c.before(running, runningUi);
    desk.forms.broughtToFront.clear();
    int requestsDuringTheWarning = -1;
    desk.shell.onMessageBox = [&desk, &requestsDuringTheWarning] {
      requestsDuringTheWarning = desk.shell.showRequests;
    };

    shell::MainWindow second(desk.system);
    EXPECT_FALSE(second.Start());
    ASSERT_EQ(desk.shell.messageBoxes.size(), 1u);
    EXPECT_EQ(requestsDuringTheWarning, 0) << "the warning comes first";
    EXPECT_EQ(desk.shell.showRequests, 1);
    EXPECT_TRUE(running.visible());
    EXPECT_EQ(running.windowState(), forms::WindowState::Normal);
    ASSERT_EQ(desk.forms.broughtToFront.size(), 1u);
    EXPECT_EQ(desk.forms.broughtToFront[0].form, &running);
    EXPECT_TRUE(desk.forms.broughtToFront[0].visible) << "shown before it is brought to the front";
    EXPECT_FALSE(second.visible());
  }
}

TEST_F(StartUpTest, ExitLetsGoOfTheMarkerLastSoTheNextStartRuns) {
  ASSERT_TRUE(mainWindow->Start());
  bool savedAndOutOfTheTray = false;
  s.shell.onReleaseEvent = [this, &savedAndOutOfTheTray](const std::string&) {
    savedAndOutOfTheTray = !s.profile.fileWrites.empty() && !ui->trayIcon.inTray() && !s.shell.ended;
  };
  ui->exitButton.click();
  EXPECT_TRUE(s.shell.ended);
  EXPECT_TRUE(savedAndOutOfTheTray) << "the settings are saved and the icon gone before the marker";
  EXPECT_EQ(s.shell.events.count("Quorvane"), 0u);

  s.shell.onReleaseEvent = nullptr;
  shell::MainWindow next(s.system);
  EXPECT_TRUE(next.Start());
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  EXPECT_TRUE(s.shell.eventWaits.empty()) << "nothing left to wait for";
}

TEST_F(StartUpTest, ACopyThatIsEndingStaysHiddenWhenAskedToShow) {
  ASSERT_TRUE(mainWindow->Start());
  ui->hideButton.click();
  ASSERT_FALSE(mainWindow->visible());
  ui->exitItem->click();
  ASSERT_TRUE(s.shell.ended);
  s.forms.broughtToFront.clear();
  // A request already on its way when the exit began.
  s.shell.askRunningCopyToShow();
  EXPECT_FALSE(mainWindow->visible());
  EXPECT_TRUE(s.forms.broughtToFront.empty());
}

TEST_F(StartUpTest, SavedStartBoolSwitchesTheMappingOnDuringLoad) {
  s.profile.setFile(IniFile, "[Quorvane]\r\nStartBool=1\r\nWindows=game.exe|\r\n");
  ASSERT_TRUE(mainWindow->Start());
  EXPECT_TRUE(mainWindow->started());
  EXPECT_TRUE(mainWindow->engine().started());
  EXPECT_EQ(s.input.hookCount(), 0u) << "no game in front yet";
  EXPECT_EQ(ui->startButton.text(), "停止(&S)");
  EXPECT_EQ(ui->targetListBox.items(), std::vector<std::string>{"game.exe"});
}

}  // namespace
}  // namespace quorvane::testing

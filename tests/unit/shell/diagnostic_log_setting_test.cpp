// The window's diagnostic log: the "Log" key and the tray menu's item turn it
// on and off, the choice is saved, and what the program writes through the
// window's sink reaches Quorvane.log beside the settings file.
#include <string>
#include <vector>

#include "settings_window_fixture.h"
#include "trace/diagnostic_log.h"

namespace {

using settings_test::SettingsWindow;
using Lines = std::vector<std::string>;

const std::string LogPath = "C:\\Games\\Quorvane\\Quorvane.log";

class DiagnosticLogSetting : public SettingsWindow {
 protected:
  quorvane::forms::MenuItem& logItem() { return quorvane::automation::FindMenuItem(*mainWindow, "logItem"); }
  void chooseLogItem() {
    sim.shell.chooseFromMenu = [this](quorvane::forms::MenuItem&) { logItem().click(); };
    ui->trayIcon.onMouseDown(2);
    sim.shell.chooseFromMenu = nullptr;
  }
  // The texts of the log's lines so far, after the writer has run.
  Lines logTexts() {
    sim.logOutput.runWriter();
    Lines texts;
    const std::string file = sim.logOutput.file(LogPath).value_or("");
    for (std::size_t at = 0; at < file.size();) {
      const std::size_t end = file.find("\r\n", at);
      texts.push_back(file.substr(at + 24, end - at - 24));
      at = end + 2;
    }
    return texts;
  }
};

TEST_F(DiagnosticLogSetting, LoadsOnOnlyForOne) {
  struct Case {
    const char* name;
    std::string lines;
    bool on;
  };
  const Case cases[] = {
      {"a file from before the setting", "Windows=war3.exe|\r\n", false},
      {"1", "Log=1\r\n", true},
      {"0", "Log=0\r\n", false},
      {"2", "Log=2\r\n", false},
      {"empty", "Log=\r\n", false},
      {"not a number", "Log=on\r\n", false},
      {"in another section", "[Main]\r\nLog=1\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    sim.logOutput.files.clear();
    settingsFile(c.lines);
    load();
    EXPECT_EQ(mainWindow->logging(), c.on);
    EXPECT_EQ(logItem().checked, c.on) << "the check mark shows what was loaded";
    EXPECT_EQ(sim.logOutput.writerRunning(), c.on) << "no writer thread while off";
    EXPECT_EQ(logTexts(), c.on ? Lines{"log started"} : Lines{});
  }
}

TEST_F(DiagnosticLogSetting, OffByDefaultTheProgramWritesNoFile) {
  load();
  mainWindow->Trace().write("hook installed");
  ui->startButton.click();
  ui->startButton.click();
  save();
  restart();
  EXPECT_FALSE(logItem().checked);
  EXPECT_EQ(saved("Log"), "0");
  EXPECT_FALSE(sim.logOutput.writerRunning());
  EXPECT_TRUE(sim.logOutput.files.empty());
}

TEST_F(DiagnosticLogSetting, TheTrayItemTurnsItOnAndOffAtOnce) {
  load();
  chooseLogItem();
  EXPECT_TRUE(mainWindow->logging());
  EXPECT_TRUE(logItem().checked);
  mainWindow->Trace().write("written by the mapping");
  ui->startButton.click();
  ui->startButton.click();
  EXPECT_EQ(logTexts(),
            (Lines{"log started", "written by the mapping", "mapping started", "front: no window", "mapping stopped"}));
  chooseLogItem();
  EXPECT_FALSE(mainWindow->logging());
  EXPECT_FALSE(logItem().checked);
  mainWindow->Trace().write("not written");
  EXPECT_EQ(logTexts().back(), "log stopped");
}

TEST_F(DiagnosticLogSetting, TheChoiceIsSavedAfterTheLanguageAndComesBack) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    restart();
    load();
    if (mainWindow->logging() != on) chooseLogItem();
    save();
    const std::string file = sim.profile.file(mainWindow->settingsPath()).value_or("");
    ASSERT_NE(file.find("\r\nLog="), std::string::npos);
    EXPECT_GT(file.find("\r\nLog="), file.find("\r\nRepeatMs=")) << "after every older key of its section";
    EXPECT_EQ(saved("Log"), on ? "1" : "0");
    restart();
    load();
    EXPECT_EQ(mainWindow->logging(), on);
    EXPECT_EQ(logItem().checked, on);
  }
}

// The process ends at the exit command without running a destructor: the
// exit path itself writes what is queued and ends the writer.
TEST_F(DiagnosticLogSetting, TheExitSavesItAndWritesTheLastLines) {
  for (const bool sessionEnd : {false, true}) {
    SCOPED_TRACE(sessionEnd ? "session end" : "exit command");
    restart();
    sim.logOutput.files.clear();
    settingsFile("Log=1\r\n");
    load();
    mainWindow->Trace().write("last line");
    if (sessionEnd) mainWindow->SessionEnding();
    else ui->exitButton.userClick();
    EXPECT_EQ(saved("Log"), "1") << "saved as it was";
    EXPECT_FALSE(sim.logOutput.writerRunning());
    EXPECT_EQ(sim.logOutput.file(LogPath).value_or("").find("log stopped"), sim.logOutput.file(LogPath)->size() - 13)
        << "the last line, written before the process ends";
    EXPECT_EQ(logTexts(), (Lines{"log started", "last line", "log stopped"}));
  }
}

TEST_F(DiagnosticLogSetting, TheItemSpeaksBothLanguages) {
  load();
  EXPECT_EQ(logItem().caption(), "写诊断日志");
  mainWindow->setLanguage(quorvane::ui_text::Language::English);
  EXPECT_EQ(logItem().caption(), "Write a diagnostic log");
}

TEST_F(DiagnosticLogSetting, AWriterThatCannotStartLeavesTheItemUnticked) {
  sim.logOutput.failStart = true;
  load();
  chooseLogItem();
  EXPECT_FALSE(mainWindow->logging());
  EXPECT_FALSE(logItem().checked);
  save();
  EXPECT_EQ(saved("Log"), "0");
}

}  // namespace

// A settings file the program cannot read or write: the player's own file
// is never written over with defaults, and every failed save is told once,
// with the file's path and what to do, except at the end of the session,
// which nothing may hold up.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "main_window_fixture.h"
#include "settings/ini_file.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";
const std::string Kept =
    "[Quorvane]\r\nTxtHotKey1=65\r\ncb1=1\r\nWindows=game.exe|\r\nsvWaitTime=500\r\n"
    "IsWaitTime=1\r\nStartBool=1\r\n";

class SettingsFileProblems : public MainWindowTest {
 protected:
  void ALookLater() { s.clock.advance(500); }
  std::string File() const { return s.profile.file(IniFile).value_or("<none>"); }
  std::string Message(ui_text::Language language, ui_text::Text id) const {
    return ui_text::Fill(language, id, IniFile);
  }
};

TEST_F(SettingsFileProblems, AFileThatCannotBeReadIsNeverWrittenOver) {
  s.profile.setFile(IniFile, Kept);
  s.profile.lockedFiles.insert(IniFile);
  ASSERT_TRUE(mainWindow->Start());
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, Message(ui_text::Language::Chinese, ui_text::Text::SettingsNotRead));
  EXPECT_EQ(s.shell.messageBoxes[0].title, "提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  EXPECT_EQ(mainWindow->settingsFileAtStart(), platform::FileState::Unreadable);
  EXPECT_EQ(ui->keyFields[1]->text(), "") << "the defaults stand in";
  EXPECT_EQ(ui->targetListBox.items(), std::vector<std::string>{"war3.exe"});

  // The other program lets go; the player changes things and exits.
  s.profile.lockedFiles.clear();
  ui->keyFields[2]->userKeyDown('Q', 0);
  for (int look = 0; look < 20; ++look) ALookLater();
  ui->exitButton.userClick();
  EXPECT_TRUE(s.shell.ended);
  EXPECT_EQ(File(), Kept) << "the player's own settings";
  EXPECT_TRUE(s.profile.fileWrites.empty());
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u) << "told once";
}

// A file that is no settings file, or a link that leads round in a circle,
// is told as what it is, and never written over.
TEST_F(SettingsFileProblems, AFileThatIsNoSettingsFileOrALinkLoopIsToldAsWhatItIs) {
  const struct {
    const char* name;
    std::function<void(sim::SimProfile&)> place;
    ui_text::Text told;
  } cases[] = {
      {"UTF-16 without its mark",
       [](sim::SimProfile& p) { p.setFile(IniFile, std::string("[\0Q\0u\0o\0r\0v\0a\0n\0e\0]\0", 20)); },
       ui_text::Text::SettingsFileDamaged},
      {"a NUL in the target list",
       [](sim::SimProfile& p) {
         p.setFile(IniFile, std::string("[Quorvane]\r\nWindows=game1.exe|\0war3.exe|\r\n", 42));
       },
       ui_text::Text::SettingsFileDamaged},
      {"a link loop",
       [](sim::SimProfile& p) {
         p.links[IniFile] = "C:\\Games\\Quorvane\\Loop.ini";
         p.links["C:\\Games\\Quorvane\\Loop.ini"] = IniFile;
       },
       ui_text::Text::SettingsLinkLoop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem sys;
    c.place(sys.profile);
    const std::optional<std::string> before = sys.profile.file(IniFile);
    shell::MainWindow window(sys.system);
    const automation::MainWindowUi windowUi(window);
    ASSERT_TRUE(window.Start());
    ASSERT_EQ(sys.shell.messageBoxes.size(), 1u);
    EXPECT_EQ(sys.shell.messageBoxes[0].text, Message(ui_text::Language::Chinese, c.told));
    windowUi.delaySpin.setValue(300);
    for (int look = 0; look < 4; ++look) sys.clock.advance(500);
    windowUi.exitButton.userClick();
    EXPECT_TRUE(sys.profile.fileWrites.empty());
    EXPECT_EQ(sys.profile.file(IniFile), before);
    EXPECT_EQ(sys.shell.messageBoxes.size(), 1u) << "told once";
  }
}

// Values the file's rules refuse are named to the player once, each with
// what stands in for it, and the next save puts those in their place.
TEST_F(SettingsFileProblems, RefusedValuesAreNamedOnceAndReplaced) {
  s.profile.setFile(IniFile,
                    "[Quorvane]\r\nRepeatMs=50abc\r\nMode1=3\r\nMods1=16\r\nsvWaitTime=NaN\r\n"
                    "Windows=a.exe|\r\n[Game:a.exe]\r\nMode0=9\r\n");
  ASSERT_TRUE(mainWindow->Start());
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text,
            ui_text::Fill(ui_text::Language::Chinese, ui_text::Text::SettingsValuesReset,
                          "svWaitTime=NaN  ->  10\r\nMode1=3  ->  0\r\nMods1=16  ->  0\r\nRepeatMs=50abc  ->  50\r\n"
                          "[Game:a.exe] Mode0=9  ->  0\r\n"));
  ALookLater();
  const std::string saved = File();
  for (const char* line : {"\r\nRepeatMs=50\r\n", "\r\nMode1=0\r\n", "\r\nMods1=0\r\n", "\r\nsvWaitTime=10\r\n",
                           "[Game:a.exe]\r\nMode0=0\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
  ui->exitButton.userClick();
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u) << "told once";
}

TEST_F(SettingsFileProblems, TheUnreadableFileIsToldInTheLanguageShown) {
  s.profile.setFile(IniFile, Kept);
  s.profile.lockedFiles.insert(IniFile);
  s.shell.interfaceLanguage = 0x0409;
  ASSERT_TRUE(mainWindow->Start());
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, Message(ui_text::Language::English, ui_text::Text::SettingsNotRead));
  EXPECT_EQ(s.shell.messageBoxes[0].title, "Note");
}

TEST_F(SettingsFileProblems, AFileLetGoWithinTheWaitLoadsAsUsual) {
  s.profile.setFile(IniFile, Kept);
  s.profile.lockedFiles.insert(IniFile);
  s.profile.onPause = [this] {
    if (s.profile.pauses.size() == 4) s.profile.lockedFiles.clear();
  };
  ASSERT_TRUE(mainWindow->Start());
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  EXPECT_EQ(ui->keyFields[1]->text(), "A");
  ui->keyFields[2]->userKeyDown('Q', 0);
  ALookLater();
  EXPECT_EQ(ini::ReadIniValue(s.profile, IniFile, "Quorvane", "TxtHotKey2"), "81");
}

TEST_F(SettingsFileProblems, AFailedSaveIsToldOnceWithThePathAndWhatToDo) {
  const struct {
    const char* name;
    bool fileExists;
    std::function<void(sim::SimProfile&)> spoil;
    ui_text::Text message;
  } cases[] = {
      {"a read-only file", true, [](sim::SimProfile& p) { p.readOnlyFiles.insert(IniFile); },
       ui_text::Text::SettingsFileReadOnly},
      {"a folder that may not be written", true, [](sim::SimProfile& p) { p.unwritableFolders.insert(p.folder); },
       ui_text::Text::SettingsFolderReadOnly},
      {"a file another program holds", true, [](sim::SimProfile& p) { p.lockedFiles.insert(IniFile); },
       ui_text::Text::SettingsFileLocked},
      {"a folder named like the file", false, [](sim::SimProfile& p) { p.folders.insert(IniFile); },
       ui_text::Text::SettingsFileIsFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.profile = sim::SimProfile{};
    s.shell.messageBoxes.clear();
    s.shell.ended = false;
    ui.reset();
    mainWindow.reset();
    s.shell.events.clear();
    mainWindow = std::make_unique<shell::MainWindow>(s.system);
    ui.emplace(*mainWindow);
    if (c.fileExists) s.profile.setFile(IniFile, Kept);
    ASSERT_TRUE(mainWindow->Start());
    ALookLater();
    // Made unwritable while the program runs, then a change.
    c.spoil(s.profile);
    const std::string before = File();
    ui->keyFields[2]->userKeyDown('Q', 0);
    ALookLater();
    ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
    EXPECT_EQ(s.shell.messageBoxes[0].text, Message(ui_text::Language::Chinese, c.message));
    EXPECT_NE(s.shell.messageBoxes[0].text.find(IniFile), std::string::npos);
    // More changes, more looks, and the exit: nothing more is told.
    ui->keyFields[3]->userKeyDown('W', 0);
    for (int look = 0; look < 30; ++look) ALookLater();
    ui->exitButton.userClick();
    EXPECT_TRUE(s.shell.ended);
    EXPECT_EQ(s.shell.messageBoxes.size(), 1u);
    EXPECT_EQ(File(), before) << "the file as it was";
  }
}

TEST_F(SettingsFileProblems, AFileThatCanBeWrittenAgainIsSavedAndANewFailureToldAgain) {
  s.profile.setFile(IniFile, Kept);
  ASSERT_TRUE(mainWindow->Start());
  ALookLater();
  s.profile.readOnlyFiles.insert(IniFile);
  ui->keyFields[2]->userKeyDown('Q', 0);
  ALookLater();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  // The player clears the read-only attribute: saved within a few seconds.
  s.profile.readOnlyFiles.clear();
  for (int look = 0; look < shell::SaveRetryLooks + 1; ++look) ALookLater();
  EXPECT_EQ(ini::ReadIniValue(s.profile, IniFile, "Quorvane", "TxtHotKey2"), "81");
  // Later the folder is locked down: a new failure, told again.
  s.profile.unwritableFolders.insert(s.profile.folder);
  ui->keyFields[3]->userKeyDown('W', 0);
  ALookLater();
  ASSERT_EQ(s.shell.messageBoxes.size(), 2u);
  EXPECT_EQ(s.shell.messageBoxes[1].text, Message(ui_text::Language::Chinese, ui_text::Text::SettingsFolderReadOnly));
}

TEST_F(SettingsFileProblems, TheEndOfTheSessionIsNotHeldUpByAFailedSave) {
  s.profile.setFile(IniFile, Kept);
  ASSERT_TRUE(mainWindow->Start());
  ALookLater();
  s.profile.lockedFiles.insert(IniFile);
  ui->keyFields[2]->userKeyDown('Q', 0);
  mainWindow->SessionEnding();
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  s.profile.lockedFiles.clear();
  EXPECT_EQ(ini::ReadIniValue(s.profile, IniFile, "Quorvane", "TxtHotKey2"), "");
}

}  // namespace
}  // namespace quorvane::testing

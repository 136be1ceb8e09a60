// A change in the window reaches the settings file soon after it is made,
// without an exit: a crash, a kill or a power cut loses at most the last
// moment. The window looks for changes on its own thread and never waits
// for the mapping thread to do so.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../shared/main_window_ui.h"
#include "main_window_fixture.h"
#include "settings/ini_file.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";

class SettingsAutosave : public MainWindowTest {
 protected:
  void StartProgram() { ASSERT_TRUE(mainWindow->Start()); }
  // The program ended without its exit path (killed) and started again.
  void KillAndStartAgain() {
    ui.reset();
    mainWindow.reset();
    s.shell.events.clear();  // the single-instance mark goes with the process
    mainWindow = std::make_unique<shell::MainWindow>(s.system);
    ui.emplace(*mainWindow);
    StartProgram();
  }
  forms::Timer& Look() { return automation::FindTimer(*mainWindow, "settingsSave"); }
  // One look's time passes.
  void ALookLater() { s.clock.advance(500); }
  std::string Saved(const std::string& key) { return ini::ReadIniValue(s.profile, IniFile, "Quorvane", key); }
  int Replaces() const { return replaces_; }
  // Right-clicks a key field and chooses `item` from its menu.
  void FieldMenu(automation::MainWindowUi& window, int row, forms::MenuItem& item) {
    s.shell.chooseFromMenu = [&item](forms::MenuItem&) { item.click(); };
    window.keyFields[static_cast<std::size_t>(row)]->userMouseDown(2, 0, 10, 10);
    s.shell.chooseFromMenu = nullptr;
  }

  SettingsAutosave() {
    s.profile.onReplace = [this](const std::string&, const std::string&) { ++replaces_; };
  }

 private:
  int replaces_ = 0;
};

TEST_F(SettingsAutosave, EveryKindOfChangeIsSavedWithinALook) {
  const struct {
    const char* name;
    std::function<void(shell::MainWindow&, automation::MainWindowUi&)> change;
    const char* key;
    const char* value;
  } cases[] = {
      {"a key typed into a row", [](auto&, auto& ui) { ui.keyFields[1]->userKeyDown('A', 0); }, "TxtHotKey1", "65"},
      {"an action chosen", [](auto&, auto& ui) { ui.actionLists[2]->setListIndex(3); }, "cb2", "3"},
      {"the delay", [](auto&, auto& ui) { ui.delaySpin.setValue(250); }, "svWaitTime", "250"},
      {"the delay box", [](auto&, auto& ui) { ui.delayBox.userClick(); }, "IsWaitTime", "1"},
      {"the wheel latch", [](auto&, auto& ui) { ui.wheelLatchBox.userClick(); }, "WheelReset", "1"},
      {"all windows", [](auto&, auto& ui) { ui.allWindowsBox.userClick(); }, "AllWindHook", "1"},
      {"the mapping started", [](auto&, auto& ui) { ui.startButton.click(); }, "StartBool", "1"},
      {"a target added", [](auto& mainWindow, auto&) { mainWindow.targetList().add("dota.exe"); }, "Windows",
       "war3.exe|dota.exe|"},
      // A first start sends real scan codes: the change turns them off.
      {"real scan codes", [](auto&, auto& ui) { ui.realScanCodesItem->click(); }, "RealScanCodes", "0"},
      {"the language", [](auto&, auto& ui) { ui.languageItem->click(); }, "Language", "en"},
      {"a modifier added", [this](auto&, auto& ui) { FieldMenu(ui, 3, *ui.modifierItems[1]); }, "Mods3", "2"},
      {"a way of pressing", [this](auto&, auto& ui) { FieldMenu(ui, 3, *ui.modeItems[2]); }, "Mode3", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.profile.removeFile(IniFile);
    KillAndStartAgain();
    ALookLater();
    c.change(*mainWindow, *ui);
    ALookLater();
    EXPECT_EQ(Saved(c.key), c.value);
  }
}

TEST_F(SettingsAutosave, ALearnedSideKeyIsSavedWithinALook) {
  StartProgram();
  StartMapping();
  ui->sideKeyButtons[1]->userClick();
  s.input.mouse(platform::WM_XBUTTONDOWN_, 131072);
  ASSERT_EQ(ui->sideKeyButtons[1]->text(), "侧键2（前进）");
  ALookLater();
  EXPECT_EQ(Saved("CustomMKA1"), "523");
  EXPECT_EQ(Saved("CustomMKB1"), "131072");
}

TEST_F(SettingsAutosave, WhileASlotIsLearnedTheOthersAreNotSavedEmpty) {
  s.profile.setFile(IniFile, "[Quorvane]\r\nCustomMKA0=523\r\nCustomMKB0=65536\r\n");
  StartProgram();
  StartMapping();
  ui->sideKeyButtons[2]->userClick();
  ASSERT_TRUE(mainWindow->engine().learning().active);
  ui->delaySpin.setValue(300);
  ALookLater();
  EXPECT_EQ(Saved("svWaitTime"), "300");
  EXPECT_EQ(Saved("CustomMKB0"), "65536");
}

TEST_F(SettingsAutosave, AKilledProgramKeepsWhatWasSaved) {
  StartProgram();
  ui->keyFields[1]->userKeyDown('A', 0);
  ui->actionLists[1]->setListIndex(1);
  ui->startButton.click();
  ALookLater();
  KillAndStartAgain();
  EXPECT_EQ(ui->keyFields[1]->text(), "A");
  EXPECT_EQ(ui->actionLists[1]->listIndex(), 1);
  s.hookThread.deliverToOwner();
  EXPECT_TRUE(mainWindow->started()) << "the mapping was on";
}

TEST_F(SettingsAutosave, ChangesWithinALookAreOneSave) {
  StartProgram();
  ALookLater();
  ASSERT_EQ(Replaces(), 1) << "the first start's file with its stamp";
  for (int row = 0; row < 5; ++row) ui->keyFields[static_cast<std::size_t>(row)]->userKeyDown('A' + row, 0);
  ui->delaySpin.setValue(600);
  ALookLater();
  EXPECT_EQ(Replaces(), 2);
  const std::size_t writes = s.profile.writes.size();
  for (int look = 0; look < 10; ++look) ALookLater();
  EXPECT_EQ(Replaces(), 2) << "nothing changed, nothing saved";
  EXPECT_EQ(s.profile.writes.size(), writes);
  EXPECT_EQ(Saved("TxtHotKey4"), "69");
}

TEST_F(SettingsAutosave, TheLookNeverWaitsForTheMappingThread) {
  StartProgram();
  ALookLater();
  // The mapping thread is busy: a question to it would have to run its queue first.
  s.hookThread.holdWork = true;
  ui->delaySpin.setValue(700);  // handed over to the mapping thread, still queued
  const std::size_t queued = s.hookThread.pendingWork();
  ASSERT_GT(queued, 0u);
  Look().fire();
  EXPECT_EQ(Saved("svWaitTime"), "700");
  EXPECT_EQ(s.hookThread.pendingWork(), queued) << "the look asked the mapping thread";
  s.hookThread.holdWork = false;
  s.hookThread.runWork();
}

// The exit saves what changed since the last look, like a look: a
// hand-written file keeps its own lines, and a big file costs one write.
TEST_F(SettingsAutosave, ExitSavesWhatChangedSinceTheLastLook) {
  const std::string game = "[Game:war3.exe]\r\n; my own rows\r\ncb0=1\r\n";
  s.profile.setFile(IniFile, "[Quorvane]\r\nWindows=war3.exe|\r\n" + game);
  StartProgram();
  ALookLater();
  s.profile.fileWrites.clear();
  ui->delaySpin.setValue(300);
  ui->exitButton.userClick();
  ASSERT_EQ(s.profile.fileWrites.size(), 1u);
  EXPECT_EQ(Saved("svWaitTime"), "300");
  EXPECT_NE(s.profile.file(IniFile)->find(game), std::string::npos) << "the game's own section as it was";
  EXPECT_FALSE(Look().enabled());
  EXPECT_TRUE(s.shell.ended);
}

// Only a hand-edited file gives a list too long for the file: the exit says
// so, as it always has, and no look before it does.
TEST_F(SettingsAutosave, ATargetListTooLongIsToldAtExitOnly) {
  s.profile.setFile(IniFile, "[Quorvane]\r\nWindows=kept.exe|\r\n");
  StartProgram();
  std::vector<std::string> many;
  for (int i = 0; i < 301; ++i) many.push_back((std::to_string(i) + std::string(108, 'n')).substr(0, 108));
  mainWindow->targetList().assign(many);
  ui->delaySpin.setValue(200);
  ALookLater();
  ALookLater();
  EXPECT_EQ(Saved("svWaitTime"), "200");
  EXPECT_EQ(Saved("Windows"), "kept.exe|");
  EXPECT_TRUE(s.shell.messageBoxes.empty());
  ui->exitButton.userClick();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "有效进程列表太长，无法保存！设置文件中保留了上次保存的列表。");
}

}  // namespace
}  // namespace quorvane::testing

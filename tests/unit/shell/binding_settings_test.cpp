// How rows press, the modifiers they add and the rows of games' own, from
// the settings file into the window and the engine and back at the next
// start. (Each key's reading rule: binding_modes_file_test.)
#include <cstdint>
#include <string>
#include <vector>

#include "settings_window_fixture.h"
#include "ui_text/ui_text.h"

namespace {

using quorvane::engine::PressMode;
using quorvane::forms::MenuItem;
using settings_test::SettingsWindow;

class BindingSettings : public SettingsWindow {
 protected:
  quorvane::engine::EngineConfig config() const { return mainWindow->engine().config(); }
  void fieldMenu(int row, MenuItem& item) {
    sim.shell.chooseFromMenu = [&item](MenuItem&) { item.click(); };
    ui->keyFields[static_cast<std::size_t>(row)]->userMouseDown(2, 0, 10, 10);
    sim.shell.chooseFromMenu = nullptr;
  }
  void listMenu(int index, MenuItem& item) {
    sim.shell.chooseFromMenu = [&item](MenuItem&) { item.click(); };
    ui->targetListBox.userContextMenu(index);
    sim.shell.chooseFromMenu = nullptr;
  }
  std::string file() const { return *sim.profile.file(mainWindow->settingsPath()); }
  // The window's look for changes to save, as its timer makes it.
  quorvane::forms::Timer& look() { return quorvane::automation::FindTimer(*mainWindow, "settingsSave"); }
};

TEST_F(BindingSettings, TheFilesRowsReachTheEngineAndTheFields) {
  settingsFile(
      "Windows=war3.exe|Game.exe|\r\nTxtHotKey1=81\r\nMods1=3\r\nMode1=1\r\nTxtHotKey2=69\r\nMode2=2\r\n"
      "RepeatMs=120\r\n"
      "[Game:GAME.exe]\r\nTxtHotKey0=66\r\nMods0=8\r\nMode0=2\r\ncb0=1\r\nIsWaitTime=1\r\nsvWaitTime=250\r\n"
      "WheelReset=1\r\nRealScanCodes=1\r\n");
  load();
  const quorvane::engine::EngineConfig c = config();
  EXPECT_EQ(c.rows[1].key.code, 81);
  EXPECT_EQ(c.rows[1].mods, 3);
  EXPECT_EQ(c.rows[1].mode, PressMode::Hold);
  EXPECT_EQ(c.rows[2].mode, PressMode::Repeat);
  EXPECT_EQ(c.repeatMs, 120);
  EXPECT_FALSE(c.realScanCodes);
  ASSERT_EQ(c.games.count("game.exe"), 1u);
  const quorvane::engine::RowSet& game = c.games.at("game.exe");
  EXPECT_EQ(game.rows[0].key.code, 66);
  EXPECT_EQ(game.rows[0].mods, quorvane::engine::ModWin);
  EXPECT_EQ(game.rows[0].mode, PressMode::Repeat);
  EXPECT_EQ(game.rows[0].action, 1);
  EXPECT_TRUE(game.delayClick);
  EXPECT_EQ(game.delay, 250);
  EXPECT_TRUE(game.wheelLatch);
  EXPECT_TRUE(game.realScanCodes);
  EXPECT_EQ(game.rows[1].key.code, 0) << "a missing key is a fresh row's";

  // The main rows are shown first; the game's once it is selected.
  EXPECT_EQ(keyFields()[1], "Ctrl+Shift+Q");
  EXPECT_EQ(ui->keyFields[2]->toolTip(),
            quorvane::ui_text::Fill(mainWindow->language(), quorvane::ui_text::Text::RepeatTip, "120"));
  ui->targetListBox.userSelect(1);
  EXPECT_EQ(keyFields()[0], "Win+B");
  EXPECT_EQ(ui->delaySpin.Value(), 250);
  EXPECT_EQ(ui->delayBox.value(), 1);
  EXPECT_EQ(ui->wheelLatchBox.value(), 1);
}

TEST_F(BindingSettings, EveryBindingComesBackIntoAFreshWindow) {
  settingsFile("Windows=war3.exe|Game.exe|left.exe|\r\n");
  load();
  ui->keyFields[1]->userKeyDown('Q', 0);
  fieldMenu(1, *ui->modifierItems[0]);
  fieldMenu(1, *ui->modeItems[1]);
  listMenu(1, *ui->ownRowsItem);
  ui->keyFields[5]->userKeyDown('F', 0);
  fieldMenu(5, *ui->modifierItems[2]);
  fieldMenu(5, *ui->modeItems[2]);
  ui->delaySpin.setValue(400);
  listMenu(2, *ui->ownRowsItem);
  mainWindow->targetList().removeAt(2);  // rows of its own, but no longer listed
  const quorvane::engine::EngineConfig before = config();
  ASSERT_EQ(before.games.size(), 1u);
  save();
  EXPECT_EQ(saved("Mode1"), "1");
  EXPECT_EQ(saved("Mods1"), "1");
  EXPECT_EQ(saved("TxtHotKey5", "Game:Game.exe"), "70");
  EXPECT_EQ(saved("Mods5", "Game:Game.exe"), "4");
  EXPECT_EQ(saved("Mode5", "Game:Game.exe"), "2");
  EXPECT_EQ(saved("svWaitTime", "Game:Game.exe"), "400");
  EXPECT_EQ(file().find("[Game:left.exe]"), std::string::npos) << "only listed games are saved";
  restart();
  load();
  EXPECT_EQ(config(), before);
}

TEST_F(BindingSettings, AGameKeepsItsSectionWhenItLeavesTheListAndFindsItWhenItComesBack) {
  settingsFile("Windows=war3.exe|game.exe|\r\n[Game:game.exe]\r\nTxtHotKey0=66\r\n");
  load();
  mainWindow->targetList().removeAt(1);
  save();
  EXPECT_EQ(saved("TxtHotKey0", "Game:game.exe"), "66");
  restart();
  load();
  EXPECT_TRUE(config().games.empty());
  // Added again in a later run: its rows are back, and stay in the file.
  mainWindow->targetList().add("Game.exe");
  ASSERT_EQ(config().games.count("game.exe"), 1u);
  EXPECT_EQ(config().games.at("game.exe").rows[0].key.code, 66);
  save();
  EXPECT_EQ(saved("TxtHotKey0", "Game:game.exe"), "66");
}

TEST_F(BindingSettings, OwnRowsTurnedOffLeaveTheFileAtTheNextSave) {
  settingsFile("Windows=war3.exe|game.exe|\r\n[Game:game.exe]\r\nTxtHotKey0=66\r\n[Game:other.exe]\r\ncb0=1\r\n");
  load();
  sim.shell.answers.push_back(quorvane::platform::IDYES_);
  listMenu(1, *ui->ownRowsItem);
  save();
  EXPECT_EQ(file().find("[Game:game.exe]"), std::string::npos);
  EXPECT_NE(file().find("[Game:other.exe]"), std::string::npos) << "a section the list does not name stays";
}

TEST_F(BindingSettings, AValueOutOfItsRangeCountsAsMissing) {
  // Each value stands beside a good one, which must still be taken.
  const struct {
    const char* lines;
    PressMode mode;  // of row 1
    std::uint8_t mods;
    std::int32_t repeatMs;
  } cases[] = {
      {"Mode1=1\r\nMods1=15\r\nRepeatMs=20\r\n", PressMode::Hold, 15, 20},
      {"Mode1=3\r\nMods1=16\r\nRepeatMs=19\r\n", PressMode::Tap, 0, 50},
      {"Mode1=-1\r\nMods1=-1\r\nRepeatMs=1001\r\n", PressMode::Tap, 0, 50},
      {"Mode1=hold\r\nMods1=Ctrl\r\nRepeatMs=fast\r\n", PressMode::Tap, 0, 50},
      {"Mode1=\r\nMods1=\r\nRepeatMs=\r\n", PressMode::Tap, 0, 50},
      {"Mode1=2x\r\nMods1=0x3\r\nRepeatMs=1e2\r\n", PressMode::Tap, 0, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    restart();
    settingsFile(std::string("Windows=war3.exe|\r\nTxtHotKey1=81\r\nTxtHotKey2=69\r\nMode2=2\r\nMods2=4\r\n") +
                 c.lines);
    load();
    const quorvane::engine::EngineConfig loaded = config();
    EXPECT_EQ(loaded.rows[1].mode, c.mode);
    EXPECT_EQ(loaded.rows[1].mods, c.mods);
    EXPECT_EQ(loaded.repeatMs, c.repeatMs);
    EXPECT_EQ(loaded.rows[2].mode, PressMode::Repeat);
    EXPECT_EQ(loaded.rows[2].mods, quorvane::engine::ModAlt);
    EXPECT_EQ(keyFields()[2], "Alt+E");
    // The exit's save writes what the window went by in place of a refused
    // value; an empty one means the default already, and stays.
    save();
    const bool empty = std::string(c.lines).find("Mode1=\r\n") != std::string::npos;
    EXPECT_EQ(saved("Mode1"), empty ? "" : std::to_string(static_cast<int>(c.mode)));
    EXPECT_EQ(saved("Mods1"), empty ? "" : std::to_string(c.mods));
    EXPECT_EQ(saved("RepeatMs"), empty ? "" : std::to_string(c.repeatMs));
  }
}

TEST_F(BindingSettings, AGameSectionsBadValuesAreAFreshRowsAndItsGoodOnesStand) {
  settingsFile(
      "Windows=game.exe|\r\n[Game:game.exe]\r\nTxtHotKey0=66\r\nMode0=9\r\nMods0=x\r\ncb0=7\r\nsvWaitTime=abc\r\n"
      "TxtHotKey1=67\r\nMode1=1\r\nMods1=2\r\n");
  load();
  ASSERT_EQ(config().games.count("game.exe"), 1u);
  const quorvane::engine::RowSet game = config().games.at("game.exe");
  EXPECT_EQ(game.rows[0].key.code, 66);
  EXPECT_EQ(game.rows[0].mode, PressMode::Tap);
  EXPECT_EQ(game.rows[0].mods, 0);
  EXPECT_EQ(game.rows[0].action, -1);
  EXPECT_EQ(game.delay, quorvane::shell::FirstDelayMs);
  EXPECT_EQ(game.rows[1].key.code, 67);
  EXPECT_EQ(game.rows[1].mode, PressMode::Hold);
  EXPECT_EQ(game.rows[1].mods, quorvane::engine::ModShift);
}

TEST_F(BindingSettings, AnOlderFileIsWrittenOnlyWhereThePlayerChangesSomething) {
  const std::string older =
      "[Quorvane]\r\nWindows=war3.exe|\r\nTxtHotKey1=65\r\ncb1=1\r\nIsWaitTime=1\r\nsvWaitTime=200\r\n"
      "Language=zh-CN\r\nUnknown=kept\r\n[Elsewhere]\r\nSomething=else\r\n";
  sim.profile.setFile(mainWindow->settingsPath(), older);
  load();
  // Shown as rows and games, asked of the menus: nothing of it is a change.
  ui->targetListBox.userSelect(0);
  fieldMenu(1, *ui->modeItems[0]);
  look().fire();
  EXPECT_EQ(file(), older);
  // A change writes its own key, and the keys it stands for are fresh rows'.
  ui->keyFields[2]->userKeyDown('B', 0);
  look().fire();
  std::string expected = older;
  expected.insert(expected.find("[Elsewhere]"), "TxtHotKey2=66\r\n");
  EXPECT_EQ(file(), expected);
}

TEST_F(BindingSettings, AnOlderFileGivesTheOldBindingsAndTheNewDefaults) {
  settingsFile("Windows=war3.exe|\r\nTxtHotKey1=65\r\ncb1=1\r\nIsWaitTime=1\r\nsvWaitTime=200\r\n");
  load();
  const quorvane::engine::EngineConfig c = config();
  for (const quorvane::bindings::Row& row : c.rows) {
    EXPECT_EQ(row.mode, PressMode::Tap);
    EXPECT_EQ(row.mods, 0);
  }
  EXPECT_EQ(c.repeatMs, quorvane::engine::DefaultRepeatMs);
  EXPECT_TRUE(c.games.empty());
  quorvane::settings::Settings expected;
  expected.rows.rows[1].key = {65, "A"};
  expected.rows.rows[1].action = 1;
  expected.rows.delayClick = true;
  expected.rows.delay = 200;
  expected.language = mainWindow->language();
  EXPECT_EQ(mainWindow->CollectSettings(), expected);
}

}  // namespace

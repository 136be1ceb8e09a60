// The window's settings collected and saved, and loaded back at the next
// start. (The file's keys, order and notation: settings_store_test.)
#include <string>
#include <vector>

#include "settings_window_fixture.h"

namespace {

using settings_test::SettingsWindow;
using Strings = std::vector<std::string>;

using SaveSettings = SettingsWindow;

TEST_F(SaveSettings, AFreshWindowSavesTheFirstStartDefaults) {
  load();
  // The language shown is saved too: the system's, Chinese on the simulated desktop.
  quorvane::settings::Settings defaults = quorvane::settings::FirstStartSettings();
  defaults.language = quorvane::ui_text::Language::Chinese;
  EXPECT_EQ(mainWindow->CollectSettings(), defaults);
  EXPECT_TRUE(targetsSaved(save()));
  ASSERT_EQ(sim.profile.fileWrites.size(), 1u) << "one whole file";
  for (const auto& field : quorvane::settings::Fields())
    if (!field.onlyWhenSet)
      EXPECT_NE(sim.profile.file("C:\\Games\\Quorvane\\Quorvane.ini")->find("\r\n" + std::string(field.key) + "="),
                std::string::npos)
          << field.key << ": every key players' files have always had, whatever the file held";
  EXPECT_EQ(sim.profile.filePaths(), Strings{"C:\\Games\\Quorvane\\Quorvane.ini"});
  EXPECT_EQ(saved("Windows"), "war3.exe|");
  EXPECT_EQ(saved("TxtHotKey0"), "-1");
}

// The run state is saved, whatever the start button happens to show.
TEST_F(SaveSettings, StartBoolFollowsTheRunStateNotTheCaption) {
  for (const char* caption : {"开始(&S)", "停止(&S)", "开始", ""}) {
    SCOPED_TRACE(caption);
    ui->startButton.setText(caption);
    save();
    EXPECT_EQ(saved("StartBool"), mainWindow->started() ? "1" : "0");
    ui->startButton.click();
  }
}

// The file holds whether the box is ticked; greyed is the control's own state.
TEST_F(SaveSettings, AGreyedBoxIsSavedClearAndComesBackClear) {
  ui->delayBox.setValue(2);
  save();
  EXPECT_EQ(saved("IsWaitTime"), "0");
  restart();
  load();
  EXPECT_EQ(ui->delayBox.value(), 0);
}

TEST_F(SaveSettings, AnEmptiedTargetListComesBackAsWar3) {
  load();
  mainWindow->targetList().assign({});
  save();
  EXPECT_EQ(saved("Windows"), "");
  EXPECT_TRUE(sim.profile.file(mainWindow->settingsPath())->find("Windows=\r\n") != std::string::npos);
  restart();
  load();
  EXPECT_EQ(ui->targetListBox.items(), Strings{"war3.exe"});
}

TEST_F(SaveSettings, AnEmptyKeyFieldIsSavedAsMinusOneAndComesBackEmpty) {
  load();
  ui->keyFields[2]->userKeyDown('Q', 0);
  ui->keyFields[2]->userKeyDown(8, 0);
  save();
  EXPECT_EQ(saved("TxtHotKey2"), "-1");
  restart();
  load();
  EXPECT_EQ(ui->keyFields[2]->text(), "");
  EXPECT_EQ(keyCode(2), 0);
}

TEST_F(SaveSettings, AKeyShownErrFiresUntilExitButIsNotKept) {
  load();
  ui->keyFields[0]->userKeyDown(226, 0);
  EXPECT_EQ(ui->keyFields[0]->text(), "Err");
  EXPECT_EQ(keyCode(0), 226);
  save();
  EXPECT_EQ(saved("TxtHotKey0"), "-1");
  restart();
  load();
  EXPECT_EQ(ui->keyFields[0]->text(), "");
  EXPECT_EQ(keyCode(0), 0);
}

TEST_F(SaveSettings, EverySettingComesBackIntoAFreshWindow) {
  load();
  mainWindow->engine().setSideKeys({{{523, 65536}, {523, 131072}, {526, 7864320}, {0, 0}}});
  ui->delaySpin.setValue(250);
  ui->delayBox.userClick();
  ui->wheelLatchBox.userClick();
  ui->allWindowsBox.setValue(1);
  const int keys[9] = {'A', 9, 16, 103, 188, 112, 0, 'Z', 220};
  for (std::size_t i = 0; i < 9; ++i) ui->keyFields[i]->userKeyDown(keys[i], 0);
  const int picks[9] = {1, 2, 3, 0, -1, 1, 2, 3, 0};
  for (std::size_t i = 0; i < 9; ++i) ui->actionLists[i]->setListIndex(picks[i]);
  mainWindow->targetList().assign({"war3.exe", "魔兽争霸.exe", "Dota 2.exe"});
  ui->startButton.click();

  struct Snapshot {
    quorvane::engine::SideKeys slots;
    std::array<std::int32_t, quorvane::engine::RowCount> keyCodes;
    double delay;
    int wait, wheel, all;
    Strings fields, captions, targets;
    std::vector<int> actions;
    std::string start;
    bool operator==(const Snapshot&) const = default;
  };
  const auto snapshot = [&] {
    Strings fields, captions;
    std::vector<int> actions;
    for (const auto& t : ui->keyFields) fields.push_back(t->text());
    for (const auto& b : ui->sideKeyButtons) captions.push_back(b->text());
    for (const auto& c : ui->actionLists) actions.push_back(c->listIndex());
    return Snapshot{mainWindow->engine().sideKeys(),
                    mainWindow->rowKeys(),
                    ui->delaySpin.Value(),
                    ui->delayBox.value(),
                    ui->wheelLatchBox.value(),
                    ui->allWindowsBox.value(),
                    fields,
                    captions,
                    ui->targetListBox.items(),
                    actions,
                    ui->startButton.text()};
  };
  // The captions show what learning would have shown for these pairs.
  for (int k = 0; k < 4; ++k) mainWindow->ShowSideKeyCaption(k);
  const Snapshot before = snapshot();
  ASSERT_EQ(before.start, "停止(&S)");
  save();
  restart();
  load();
  const Snapshot after = snapshot();
  EXPECT_EQ(after.slots, before.slots);
  EXPECT_EQ(after.keyCodes, before.keyCodes);
  EXPECT_EQ(after.delay, before.delay);
  EXPECT_EQ(after.fields, before.fields);
  EXPECT_EQ(after.captions, before.captions);
  EXPECT_EQ(after.targets, before.targets);
  EXPECT_EQ(after.actions, before.actions);
  EXPECT_EQ(after.start, before.start);
  EXPECT_TRUE(after == before);
}

TEST_F(SaveSettings, AFolderThatCannotBeWrittenSaysWhyAndKeepsNothing) {
  sim.profile.unwritableFolders.insert(sim.profile.folder);
  load();
  ui->delayBox.userClick();
  EXPECT_EQ(save().problem, quorvane::settings::SaveProblem::ReadOnlyFolder);
  EXPECT_FALSE(sim.profile.hasFile(mainWindow->settingsPath()));
  restart();
  load();
  EXPECT_EQ(ui->delayBox.value(), 0);
}

TEST_F(SaveSettings, ATargetListTooLongToSaveLeavesTheFilesListAndSaysSo) {
  settingsFile("Windows=kept.exe|\r\ncb0=2\r\n");
  load();
  // 301 names of 108 characters: 32,809 bytes with their separators.
  Strings many;
  for (int i = 0; i < 301; ++i) many.push_back((std::to_string(i) + std::string(108, 'n')).substr(0, 108));
  mainWindow->targetList().assign(many);
  ui->actionLists[0]->setListIndex(3);
  EXPECT_FALSE(targetsSaved(save()));
  EXPECT_EQ(saved("Windows"), "kept.exe|");
  EXPECT_EQ(saved("cb0"), "3") << "every other setting is saved";
  mainWindow->targetList().removeAt(0);
  EXPECT_TRUE(targetsSaved(save())) << "300 of them fit";
  restart();
  load();
  EXPECT_EQ(mainWindow->targetList().count(), 300);
}

}  // namespace

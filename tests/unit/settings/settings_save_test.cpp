// Saving the settings, and loading them back at the next start.
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace {

using settings_test::SettingsWindow;
using Strings = std::vector<std::string>;

using SaveSettings = SettingsWindow;

TEST_F(SaveSettings, WritesEveryKeyInOrderIntoTheSettingsSection) {
  load();
  save();
  Strings keys;
  for (const auto& w : sim.profile.writes) {
    EXPECT_EQ(w.file, "C:\\Games\\Quorvane\\Quorvane.ini");
    EXPECT_EQ(w.section, "Quorvane");
    keys.push_back(w.key + "=" + w.value);
  }
  const Strings expected = {
      "CustomMKA0=0", "CustomMKB0=0", "CustomMKA1=0", "CustomMKB1=0", "CustomMKA2=0", "CustomMKB2=0",
      "CustomMKA3=0", "CustomMKB3=0", "svWaitTime=10", "IsWaitTime=0", "WheelReset=0", "AllWindHook=0",
      "TxtHotKey0=-1", "TxtHotKey1=-1", "TxtHotKey2=-1", "TxtHotKey3=-1", "TxtHotKey4=-1", "TxtHotKey5=-1",
      "TxtHotKey6=-1", "TxtHotKey7=-1", "TxtHotKey8=-1", "cb0=0", "cb1=0", "cb2=0", "cb3=0", "cb4=0",
      "cb5=0", "cb6=0", "cb7=0", "cb8=0", "StartBool=0", "Windows=war3.exe|", "RealScanCodes=0",
  };
  EXPECT_EQ(keys, expected);
}

// The run state is saved, whatever the start button happens to show.
TEST_F(SaveSettings, StartBoolFollowsTheRunStateNotTheCaption) {
  for (const char* caption : {"开始(&S)", "停止(&S)", "开始", ""}) {
    SCOPED_TRACE(caption);
    frm->cmdStart.setText(caption);
    save();
    EXPECT_EQ(saved("StartBool"), frm->started() ? "1" : "0");
    frm->cmdStart_Click();
  }
}

TEST_F(SaveSettings, GreyedBoxIsSavedAsTwoAndComesBackClear) {
  frm->chkWaitTime.setValue(2);
  save();
  EXPECT_EQ(saved("IsWaitTime"), "2");
  restart();
  load();
  EXPECT_EQ(frm->chkWaitTime.value(), 0);
}

TEST_F(SaveSettings, AnEmptiedTargetListComesBackAsWar3) {
  load();
  frm->lstWindows.clear();
  save();
  EXPECT_EQ(saved("Windows"), "");
  EXPECT_TRUE(sim.profile.file(frm->IniPath)->find("Windows=\r\n") != std::string::npos);
  restart();
  load();
  EXPECT_EQ(frm->lstWindows.items(), Strings{"war3.exe"});
}

TEST_F(SaveSettings, AnEmptyKeyFieldIsSavedAsMinusOneAndComesBackEmpty) {
  load();
  frm->TxtHotKey[2]->userKeyDown('Q', 0);
  frm->TxtHotKey[2]->userKeyDown(8, 0);
  save();
  EXPECT_EQ(saved("TxtHotKey2"), "-1");
  restart();
  load();
  EXPECT_EQ(frm->TxtHotKey[2]->text(), "");
  EXPECT_EQ(keyCode(2), 0);
}

TEST_F(SaveSettings, AKeyShownErrFiresUntilExitButIsNotKept) {
  load();
  frm->TxtHotKey[0]->userKeyDown(226, 0);
  EXPECT_EQ(frm->TxtHotKey[0]->text(), "Err");
  EXPECT_EQ(keyCode(0), 226);
  save();
  EXPECT_EQ(saved("TxtHotKey0"), "-1");
  restart();
  load();
  EXPECT_EQ(frm->TxtHotKey[0]->text(), "");
  EXPECT_EQ(keyCode(0), 0);
}

TEST_F(SaveSettings, EverySettingComesBackIntoAFreshWindow) {
  load();
  frm->engine().setSideKeys({{{523, 65536}, {523, 131072}, {526, 7864320}, {0, 0}}});
  frm->svWaitTime.setValue(250);
  frm->chkWaitTime.setValue(1);
  frm->chkWheelReset.setValue(1);
  frm->chkAllWindHook.setValue(1);
  const int keys[9] = {'A', 9, 16, 103, 188, 112, 0, 'Z', 220};
  for (int i = 0; i < 9; ++i) frm->TxtHotKey[i]->userKeyDown(keys[i], 0);
  const int picks[9] = {1, 2, 3, 0, -1, 1, 2, 3, 0};
  for (int i = 0; i < 9; ++i) frm->cbMana[i]->setListIndex(picks[i]);
  frm->lstWindows.clear();
  for (const char* t : {"war3.exe", "魔兽争霸.exe", "Dota 2.exe"}) frm->lstWindows.addItem(t);
  frm->cmdStart.click();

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
    for (const auto& t : frm->TxtHotKey) fields.push_back(t->text());
    for (const auto& b : frm->cmdCustom) captions.push_back(b->text());
    for (const auto& c : frm->cbMana) actions.push_back(c->listIndex());
    return Snapshot{frm->engine().sideKeys(), frm->rowKeys(), frm->svWaitTime.Value(),
                    frm->chkWaitTime.value(), frm->chkWheelReset.value(), frm->chkAllWindHook.value(), fields,
                    captions, frm->lstWindows.items(), actions, frm->cmdStart.text()};
  };
  // The captions show what learning would have shown for these pairs.
  for (int k = 0; k < 4; ++k) frm->ShowSideKeyCaption(k);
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

TEST_F(SaveSettings, KeysOfOtherPartsOfTheFileSurvive) {
  sim.profile.setFile(frm->IniPath,
                      "; kept\r\n[Main]\r\nStamp=2026-12-13 09:05\r\n[Quorvane]\r\nFuture=yes\r\ncb0=2\r\n");
  load();
  save();
  EXPECT_EQ(saved("Stamp", "Main"), "2026-12-13 09:05");
  EXPECT_EQ(saved("Future"), "yes");
  EXPECT_EQ(saved("cb0"), "2");
  EXPECT_EQ(sim.profile.file(frm->IniPath)->rfind("; kept\r\n", 0), 0u);
}

TEST_F(SaveSettings, AWriteThatFailsLosesOnlyItsValue) {
  settingsFile("cb0=2\r\nsvWaitTime=300\r\n");
  const std::string before = *sim.profile.file(frm->IniPath);
  load();
  frm->cbMana[0]->setListIndex(3);
  sim.profile.readOnlyFiles.insert(frm->IniPath);
  save();
  EXPECT_EQ(sim.profile.writes.size(), 33u) << "every write is still tried";
  EXPECT_EQ(sim.profile.file(frm->IniPath), before) << "the file as it was";
  restart();
  load();
  EXPECT_EQ(frm->cbMana[0]->listIndex(), 2);
  EXPECT_EQ(frm->svWaitTime.Value(), 300);
}

TEST_F(SaveSettings, AFolderThatCannotBeWrittenLosesEverythingQuietly) {
  sim.profile.unwritableFolders.insert(sim.profile.folder);
  load();
  frm->chkWaitTime.setValue(1);
  save();
  EXPECT_FALSE(sim.profile.hasFile(frm->IniPath));
  restart();
  load();
  EXPECT_EQ(frm->chkWaitTime.value(), 0);
}

}  // namespace

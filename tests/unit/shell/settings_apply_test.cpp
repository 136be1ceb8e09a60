// Loaded settings applied to the main window and the engine: the first
// start, what each value does to its control, and the order in which
// applying sets things off. (Each key's reading rule: settings_store_test.)
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "settings_window_fixture.h"

namespace {

using settings_test::SettingsWindow;
using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

const Strings DefaultCaptions = {"扩展键1", "扩展键2", "扩展键3", "扩展键4"};
const std::string Stopped = "开始(&S)";

using LoadSettings = SettingsWindow;

TEST_F(LoadSettings, FirstStartWithoutAFileShowsTheDefaults) {
  load();
  EXPECT_EQ(captions(), DefaultCaptions);
  EXPECT_EQ(ui->delaySpin.Value(), 10);
  EXPECT_EQ(ui->delayBox.value(), 0);
  EXPECT_EQ(ui->wheelLatchBox.value(), 0);
  EXPECT_EQ(ui->allWindowsBox.value(), 0);
  EXPECT_EQ(keyFields(), Strings(9, ""));
  EXPECT_EQ(actions(), Ints(9, 0));
  EXPECT_EQ(ui->actionLists[0]->item(ui->actionLists[0]->listIndex()), "无操作");
  EXPECT_EQ(ui->startButton.text(), Stopped);
  EXPECT_FALSE(mainWindow->started());
  EXPECT_EQ(sim.input.hookCount(), 0u);
  EXPECT_EQ(ui->targetListBox.items(), Strings{"war3.exe"});
  for (int i = 0; i < quorvane::engine::RowCount; ++i) EXPECT_EQ(keyCode(i), 0);
  EXPECT_EQ(mainWindow->engine().sideKeys(), quorvane::engine::SideKeys{});
  EXPECT_TRUE(sim.profile.writes.empty()) << "loading never writes";
}

// One file, one look at the window: each row is what one value does to
// its control or the engine.
struct LoadCase {
  const char* name;
  const char* lines;
  std::function<void(const quorvane::shell::MainWindow&, const quorvane::automation::MainWindowUi&)> check;
};

TEST_F(LoadSettings, EachValueReachesItsControl) {
  const LoadCase cases[] = {
      {"message alone captions its hex", "CustomMKA1=523\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(f.engine().sideKeys()[1].message, 523);
         EXPECT_EQ(ui.sideKeyButtons[1]->text(), "0x20B");
         EXPECT_EQ(ui.sideKeyButtons[0]->text(), "扩展键1");
       }},
      {"button value wins over the message", "CustomMKA1=523\r\nCustomMKB1=65536\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(f.engine().sideKeys()[1].button, 65536);
         EXPECT_EQ(ui.sideKeyButtons[1]->text(), "0x10000");
       }},
      {"button value alone", "CustomMKB3=131072\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.sideKeyButtons[3]->text(), "0x20000"); }},
      {"0 in both keeps the design caption", "CustomMKA2=0\r\nCustomMKB2=0\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.sideKeyButtons[2]->text(), "扩展键3"); }},
      {"a negative value is stored but not shown", "CustomMKA2=-5\r\nCustomMKB2=-1\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(f.engine().sideKeys()[2].message, -5);
         EXPECT_EQ(f.engine().sideKeys()[2].button, -1);
         EXPECT_EQ(ui.sideKeyButtons[2]->text(), "扩展键3");
       }},
      {"largest 32-bit value", "CustomMKB0=2147483647\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.sideKeyButtons[0]->text(), "0x7FFFFFFF"); }},
      {"a side key past 32 bits stays unlearned", "CustomMKA0=4294967296\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(f.engine().sideKeys()[0].message, 0);
         EXPECT_EQ(ui.sideKeyButtons[0]->text(), "扩展键1");
       }},
      {"delay", "svWaitTime=250\r\n", [](auto&, auto& ui) { EXPECT_EQ(ui.delaySpin.Value(), 250); }},
      {"the spin control clamps the delay", "svWaitTime=5000\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.delaySpin.Value(), 1000); }},
      {"delay not a number keeps 10", "svWaitTime=fast\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.delaySpin.Value(), 10); }},
      {"IsWaitTime 1.4 rounds to 1 and ticks", "IsWaitTime=1.4\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.delayBox.value(), 1); }},
      {"IsWaitTime 2 leaves it clear", "IsWaitTime=2\r\n", [](auto&, auto& ui) { EXPECT_EQ(ui.delayBox.value(), 0); }},
      {"WheelReset", "WheelReset=1\r\n",
       [](auto&, auto& ui) {
         EXPECT_EQ(ui.wheelLatchBox.value(), 1);
         EXPECT_EQ(ui.delayBox.value(), 0);
       }},
      {"key code shows its name and binds", "TxtHotKey0=65\r\nTxtHotKey4=103.4\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(ui.keyFields[0]->text(), "A");
         EXPECT_EQ(f.rowKeys()[0], 65);
         EXPECT_EQ(ui.keyFields[4]->text(), "Num7");
         EXPECT_EQ(f.rowKeys()[4], 103);
       }},
      {"-1 leaves the field empty and the row unbound", "TxtHotKey1=-1\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(ui.keyFields[1]->text(), "");
         EXPECT_EQ(f.rowKeys()[1], 0);
       }},
      {"0 shows Empty", "TxtHotKey2=0\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(ui.keyFields[2]->text(), "Empty");
         EXPECT_EQ(f.rowKeys()[2], 0);
       }},
      {"a code without a name shows Err and is no key", "TxtHotKey3=226\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(ui.keyFields[3]->text(), "Err");
         EXPECT_EQ(f.rowKeys()[3], -1);
       }},
      {"a key code past 16 bits leaves the field", "TxtHotKey5=65601\r\nTxtHotKey6=-40000\r\n",
       [](auto&, auto& ui) {
         EXPECT_EQ(ui.keyFields[5]->text(), "");
         EXPECT_EQ(ui.keyFields[6]->text(), "");
       }},
      {"action index", "cb3=2\r\ncb4=-1\r\ncb5=2.5\r\ncb6=3\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(ui.actionLists[3]->listIndex(), 2);
         EXPECT_EQ(ui.actionLists[4]->listIndex(), -1);
         EXPECT_EQ(ui.actionLists[5]->listIndex(), 2);
         EXPECT_EQ(ui.actionLists[6]->listIndex(), 3);
         EXPECT_EQ(f.engine().rowAction(3), 2) << "in force at once";
       }},
      {"an index the list refuses leaves no selection", "cb3=7\r\ncb4=3.5\r\ncb5=-2\r\n",
       [](auto&, auto& ui) {
         EXPECT_EQ(ui.actionLists[3]->listIndex(), -1);
         EXPECT_EQ(ui.actionLists[4]->listIndex(), -1);
         EXPECT_EQ(ui.actionLists[5]->listIndex(), -1);
       }},
      {"a number past 16 bits leaves no selection", "cb3=99999999999\r\ncb4=40000\r\n",
       [](auto&, auto& ui) {
         EXPECT_EQ(ui.actionLists[3]->listIndex(), -1);
         EXPECT_EQ(ui.actionLists[4]->listIndex(), -1);
       }},
      {"not a number, or empty, selects none", "cb3=无操作\r\ncb4=\r\ncb5=1e0\r\n",
       [](auto&, auto& ui) {
         EXPECT_EQ(ui.actionLists[3]->listIndex(), 0);
         EXPECT_EQ(ui.actionLists[4]->listIndex(), 0);
         EXPECT_EQ(ui.actionLists[5]->listIndex(), 0);
       }},
      {"StartBool 0 leaves the mapping off", "StartBool=0\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.startButton.text(), Stopped); }},
      {"StartBool past 16 bits", "StartBool=32768\r\n",
       [](auto&, auto& ui) { EXPECT_EQ(ui.startButton.text(), Stopped); }},
      {"targets in order, duplicates kept", "Windows=a.exe|A.EXE||魔兽争霸.exe|\r\n",
       [](auto& f, auto& ui) {
         EXPECT_EQ(f.targetList().names(), (Strings{"a.exe", "A.EXE", "魔兽争霸.exe"}));
         EXPECT_EQ(ui.targetListBox.items(), f.targetList().names());
       }},
      {"separators only give an empty list", "Windows=||\r\n",
       [](auto&, auto& ui) { EXPECT_TRUE(ui.targetListBox.items().empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    settingsFile(c.lines);
    load();
    c.check(*mainWindow, *ui);
  }
}

TEST_F(LoadSettings, ReadsEveryKeyOnceInTheFileOrder) {
  settingsFile("Windows=a.exe|b.exe|\r\n[Game:b.exe]\r\n");
  Strings read;
  sim.profile.onRead = [&](const std::string& section, const std::string& key) { read.push_back(section + "/" + key); };
  load();
  Strings expected;
  for (int i = 0; i < 4; ++i) {
    expected.push_back("Quorvane/CustomMKA" + std::to_string(i));
    expected.push_back("Quorvane/CustomMKB" + std::to_string(i));
  }
  for (const char* k : {"svWaitTime", "IsWaitTime", "WheelReset", "AllWindHook"})
    expected.push_back(std::string("Quorvane/") + k);
  for (int i = 0; i < 9; ++i) expected.push_back("Quorvane/TxtHotKey" + std::to_string(i));
  for (int i = 0; i < 9; ++i) expected.push_back("Quorvane/cb" + std::to_string(i));
  for (const char* k : {"StartBool", "Windows", "WindowsUtf8", "RealScanCodes", "Language"})
    expected.push_back(std::string("Quorvane/") + k);
  for (int i = 0; i < 9; ++i) expected.push_back("Quorvane/Mode" + std::to_string(i));
  for (int i = 0; i < 9; ++i) expected.push_back("Quorvane/Mods" + std::to_string(i));
  expected.push_back("Quorvane/RepeatMs");
  expected.push_back("Quorvane/Log");
  expected.push_back("Quorvane/ToggleHotKey");
  expected.push_back("Quorvane/ToggleHotKeyMods");
  // The long and double keys of the button rows, the press time, the timings and the layer button.
  const auto newerRowKeys = [&expected](const std::string& section) {
    for (const char* k : {"LongKey", "LongMods", "DoubleKey", "DoubleMods"})
      for (int i : {0, 1, 2, 5, 6, 7, 8}) expected.push_back(section + "/" + k + std::to_string(i));
    expected.push_back(section + "/TapMs");
  };
  newerRowKeys("Quorvane");
  for (const char* k : {"LongMs", "DoubleMs", "LayerRow"}) expected.push_back(std::string("Quorvane/") + k);
  expected.push_back("Main/Launch");
  // Then the section of each listed game that has one, in the order of its keys.
  for (const char* k : {"TxtHotKey", "cb", "Mode", "Mods"})
    for (int i = 0; i < 9; ++i) expected.push_back(std::string("Game:b.exe/") + k + std::to_string(i));
  for (const char* k : {"IsWaitTime", "svWaitTime", "WheelReset", "RealScanCodes"})
    expected.push_back(std::string("Game:b.exe/") + k);
  newerRowKeys("Game:b.exe");
  EXPECT_EQ(read, expected);
}

TEST_F(LoadSettings, StartBoolSwitchesTheMappingOnBeforeTheTargetsAreListed) {
  settingsFile("StartBool=1\r\nWindows=war3.exe|dota.exe|\r\n");
  std::string captionWhenTargetsListed;
  bool startedWhenTargetsListed = false;
  mainWindow->targetList().subscribe([&](const quorvane::targets::TargetList&, const auto&) {
    captionWhenTargetsListed = ui->startButton.text();
    startedWhenTargetsListed = mainWindow->started();
  });
  load();
  EXPECT_EQ(captionWhenTargetsListed, "停止(&S)");
  EXPECT_TRUE(startedWhenTargetsListed);
  EXPECT_TRUE(mainWindow->started());
  EXPECT_TRUE(mainWindow->engine().started());
  EXPECT_EQ(ui->targetListBox.items(), (Strings{"war3.exe", "dota.exe"}));
}

TEST_F(LoadSettings, AllWindowsBoxRunsItsClickBeforeTheKeyFields) {
  settingsFile("AllWindHook=1\r\nTxtHotKey0=65\r\n");
  bool listEnabledAtFirstKeyField = true;
  const auto change = ui->keyFields[0]->onChange;
  ui->keyFields[0]->onChange = [&] {
    listEnabledAtFirstKeyField = ui->targetListBox.enabled();
    change();
  };
  load();
  EXPECT_EQ(ui->allWindowsBox.value(), 1);
  EXPECT_FALSE(listEnabledAtFirstKeyField);
  EXPECT_FALSE(ui->targetListBox.enabled());
  EXPECT_EQ(mainWindow->rowKeys()[0], 65);
}

TEST_F(LoadSettings, BoxesAreOnlyEverTicked) {
  // Whatever ticked them before loading, a 0 in the file does not clear them.
  ui->delayBox.userClick();
  ui->wheelLatchBox.userClick();
  settingsFile("IsWaitTime=0\r\nWheelReset=0\r\nAllWindHook=0\r\n");
  load();
  EXPECT_EQ(ui->delayBox.value(), 1);
  EXPECT_EQ(ui->wheelLatchBox.value(), 1);
  EXPECT_EQ(ui->allWindowsBox.value(), 0);
  EXPECT_TRUE(ui->targetListBox.enabled()) << "no Click for a box left clear";
}

TEST_F(LoadSettings, RandomFilesNeverStopLoadingOrSaving) {
  using namespace std::string_literals;
  std::mt19937 random(20121201);
  const std::string alphabet = "[]=|\r\n\t -.0123456789QuorvaneWindowscbTxtHotKeyStartBool\0\xFF\xE9"s;
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 600);
    for (int i = 0; i < length; ++i)
      bytes += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    restart();
    sim.profile.setFile(mainWindow->settingsPath(), "[Quorvane]\r\n" + bytes);
    load();
    // Whatever came in, the window holds only states its controls allow.
    EXPECT_GE(ui->delaySpin.Value(), 10);
    EXPECT_LE(ui->delaySpin.Value(), 1000);
    for (const auto& c : ui->actionLists) EXPECT_TRUE(c->listIndex() >= -1 && c->listIndex() <= 3);
    for (const auto& t : ui->targetListBox.items()) {
      EXPECT_FALSE(t.empty());
      EXPECT_EQ(t.find('|'), std::string::npos);
    }
    save();
    restart();
    load();  // and what was saved from it loads again
  }
}

}  // namespace

// The settings store over the simulated profile, with no window: each key's
// rule, the order of reads and writes, what each row reports, and what a
// value the profile cannot hold does to the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "targets/target_list.h"

namespace quorvane::settings {

// Readable failures: every field of the struct.
void PrintTo(const Settings& s, std::ostream* os) {
  const auto list = [os](const auto& values) {
    *os << "{";
    for (const auto& v : values) *os << +v << ",";
    *os << "}";
  };
  *os << "message";
  list(s.sideKeyMessage);
  *os << " button";
  list(s.sideKeyButton);
  *os << " delay " << s.rows.delay << " boxes " << s.rows.delayClick << s.rows.wheelLatch << s.allWindows << " keys";
  *os << " rows {";
  for (const bindings::Row& row : s.rows.rows)
    *os << row.key.code << "/" << row.key.name << " " << row.action << " " << static_cast<int>(row.mode) << " "
        << +row.mods << " long " << row.longKey << "+" << +row.longMods << " double " << row.doubleKey << "+"
        << +row.doubleMods << ",";
  *os << "} tap " << s.rows.tapMs << " started " << s.started << " targets {";
  for (const auto& t : s.targets) *os << t << ",";
  *os << "} real scan codes " << s.rows.realScanCodes << " language "
      << (s.language ? std::string(LanguageValue(*s.language)) : std::string("none"));
  *os << " long " << s.longMs << " double " << s.doubleMs << " layer button " << s.layerRow << " layer "
      << s.layer.has_value() << " repeat " << s.repeatMs << " log " << s.traceLog << " launch " << s.launchStamp
      << " games " << s.games.size();
}

namespace {

using Strings = std::vector<std::string>;
using Outcomes = std::vector<std::pair<std::string, ReadOutcome>>;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

class SettingsStore : public ::testing::Test {
 protected:
  void settingsFile(const std::string& lines) { profile.setFile(Path, "[Quorvane]\r\n" + lines); }
  LoadResult load() { return Load(profile, Path); }
  SaveResult save(const Settings& s) { return Save(profile, Path, s); }
  std::string saved(const std::string& key, const std::string& section = "Quorvane") {
    return ini::ReadIniValue(profile, Path, section, key);
  }

  sim::SimProfile profile;
};

TEST_F(SettingsStore, NoFileGivesTheFirstStartDefaults) {
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Missing);
  Settings defaults;
  defaults.rows.realScanCodes = true;  // a new player's keys carry the scan codes games read
  EXPECT_EQ(r.settings, defaults);
  EXPECT_EQ(r.settings, FirstStartSettings());
  EXPECT_EQ(r.settings.rows.delay, 10);
  EXPECT_EQ(bindings::KeptCode(r.settings.rows.rows[0].key), -1) << "an empty key field";
  EXPECT_EQ(r.settings.rows.rows[0].action, 0) << "无操作";
  EXPECT_EQ(r.settings.targets, Strings{"war3.exe"});
  EXPECT_EQ(r.settings.rows.rows[4].mode, PressMode::Tap);
  EXPECT_EQ(r.settings.rows.rows[4].mods, 0);
  EXPECT_EQ(r.settings.repeatMs, 50);
  EXPECT_FALSE(r.settings.traceLog);
  EXPECT_TRUE(r.settings.games.empty());
  for (const ReadOutcome outcome : r.report.all()) EXPECT_EQ(outcome, ReadOutcome::Missing);
  EXPECT_EQ(profile.reads, 0) << "no file, nothing to read";
  EXPECT_TRUE(profile.writes.empty()) << "loading never writes";
}

TEST_F(SettingsStore, OnlyAMissingFileStartsWithRealScanCodes) {
  const struct {
    const char* name;
    std::optional<std::string> file;
    bool realScanCodes;
  } cases[] = {
      {"no file", std::nullopt, true},
      {"a file from before the key", "[Quorvane]\r\nWindows=war3.exe|\r\n", false},
      {"an empty file", "", false},
      {"the key at 0", "[Quorvane]\r\nRealScanCodes=0\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    profile.removeFile(Path);
    if (c.file) profile.setFile(Path, *c.file);
    EXPECT_EQ(load().settings.rows.realScanCodes, c.realScanCodes);
  }
}

TEST_F(SettingsStore, TheTableHoldsEveryKeyOnceWithADefaultItsRuleTakes) {
  std::set<std::string> seen;
  for (const Field& field : Fields()) {
    SCOPED_TRACE(std::string(field.key));
    EXPECT_TRUE(seen.insert(std::string(field.section) + "/" + std::string(field.key)).second) << "listed twice";
    // A default is written the way the rule writes the field it gives.
    Settings fresh;
    if (!field.defaultText.empty()) {
      EXPECT_EQ(field.read(field.defaultText, fresh), ReadOutcome::Taken);
      EXPECT_EQ(field.write(Settings{}), field.defaultText);
    }
  }
  std::set<std::string> rowKeys;
  for (const RowSetField& field : RowSetFields()) {
    SCOPED_TRACE(std::string(field.key));
    EXPECT_TRUE(rowKeys.insert(field.key).second) << "listed twice";
    RowSet fresh;
    EXPECT_EQ(field.read(field.defaultText, fresh), ReadOutcome::Taken);
    EXPECT_EQ(field.write(RowSet{}), field.defaultText);
    // The main section holds every row-set key as well.
    EXPECT_EQ(seen.count("Quorvane/" + field.key), 1u);
  }
}

TEST_F(SettingsStore, ReadsTheFileOnceForEveryKey) {
  settingsFile("cb0=1\r\nWindows=a.exe|b.exe|\r\n[Game:a.exe]\r\ncb0=2\r\n[Game:b.exe]\r\ncb0=3\r\n");
  const LoadResult r = load();
  EXPECT_EQ(profile.reads, 1) << "one read answers every key, the games' included";
  ASSERT_EQ(r.settings.games.size(), 2u);
  EXPECT_EQ(r.settings.games[1].rows.rows[0].action, 3);
  EXPECT_EQ(r.file, platform::FileState::Readable);
  EXPECT_EQ(r.report["cb0"], ReadOutcome::Taken);
  EXPECT_EQ(r.report["cb1"], ReadOutcome::Missing);
}

// One file; the struct it loads is the defaults changed as `expect` says,
// and the keys named report these outcomes.
struct KeyCase {
  const char* name;
  const char* lines;
  std::function<void(Settings&)> expect;
  Outcomes outcomes;
};

TEST_F(SettingsStore, EachKeyFollowsItsRule) {
  const auto T = ReadOutcome::Taken;
  const auto M = ReadOutcome::Malformed;
  const KeyCase cases[] = {
      {"side key message and button",
       "CustomMKA1=523\r\nCustomMKB1=65536\r\n",
       [](Settings& s) {
         s.sideKeyMessage[1] = 523;
         s.sideKeyButton[1] = 65536;
       },
       {{"CustomMKA1", T}, {"CustomMKB1", T}}},
      {"negative side-key values are kept",
       "CustomMKA2=-5\r\nCustomMKB2=-1\r\n",
       [](Settings& s) {
         s.sideKeyMessage[2] = -5;
         s.sideKeyButton[2] = -1;
       },
       {}},
      {"largest 32-bit value", "CustomMKB0=2147483647\r\n", [](Settings& s) { s.sideKeyButton[0] = 2147483647; }, {}},
      {"a side key past 32 bits stays unlearned", "CustomMKA0=4294967296\r\n", [](Settings&) {}, {{"CustomMKA0", M}}},
      {"delay", "svWaitTime=250\r\n", [](Settings& s) { s.rows.delay = 250; }, {{"svWaitTime", T}}},
      {"delay rounds to a whole number, a half to even",
       "svWaitTime=12.5\r\n",
       [](Settings& s) { s.rows.delay = 12; },
       {}},
      {"delay outside the spin range is kept raw", "svWaitTime=5000\r\n", [](Settings& s) { s.rows.delay = 5000; }, {}},
      {"delay past 32 bits keeps 10", "svWaitTime=99999999999\r\n", [](Settings&) {}, {{"svWaitTime", M}}},
      {"delay not a number keeps 10", "svWaitTime=fast\r\n", [](Settings&) {}, {{"svWaitTime", M}}},
      {"IsWaitTime 1 ticks", "IsWaitTime=1\r\n", [](Settings& s) { s.rows.delayClick = true; }, {{"IsWaitTime", T}}},
      {"IsWaitTime 1.4 rounds to 1 and ticks", "IsWaitTime=1.4\r\n", [](Settings& s) { s.rows.delayClick = true; }, {}},
      {"IsWaitTime 2 leaves it clear", "IsWaitTime=2\r\n", [](Settings&) {}, {{"IsWaitTime", T}}},
      {"IsWaitTime 0 leaves it clear", "IsWaitTime=0\r\n", [](Settings&) {}, {}},
      {"IsWaitTime 1.5 rounds to 2", "IsWaitTime=1.5\r\n", [](Settings&) {}, {}},
      {"IsWaitTime 65537 is past 16 bits", "IsWaitTime=65537\r\n", [](Settings&) {}, {{"IsWaitTime", M}}},
      {"WheelReset and AllWindHook",
       "WheelReset=1\r\nAllWindHook=1\r\n",
       [](Settings& s) {
         s.rows.wheelLatch = true;
         s.allWindows = true;
       },
       {}},
      {"key codes, rounded",
       "TxtHotKey0=65\r\nTxtHotKey4=103.4\r\nTxtHotKey2=0\r\nTxtHotKey3=226\r\n",
       [](Settings& s) {
         s.rows.rows[0].key = bindings::KeyOfCode(65);
         s.rows.rows[4].key = bindings::KeyOfCode(103);
         s.rows.rows[2].key = bindings::KeyOfCode(0);
         s.rows.rows[3].key = bindings::KeyOfCode(226);
       },
       {{"TxtHotKey3", T}}},
      {"-1 is an empty field", "TxtHotKey1=-1\r\n", [](Settings&) {}, {{"TxtHotKey1", T}}},
      {"a key code past 16 bits leaves the field",
       "TxtHotKey5=65601\r\nTxtHotKey6=-40000\r\n",
       [](Settings&) {},
       {{"TxtHotKey5", M}, {"TxtHotKey6", M}}},
      {"action index",
       "cb3=2\r\ncb4=-1\r\ncb5=2.5\r\ncb6=3\r\n",
       [](Settings& s) {
         s.rows.rows[3].action = 2;
         s.rows.rows[4].action = -1;
         s.rows.rows[5].action = 2;
         s.rows.rows[6].action = 3;
       },
       {{"cb3", T}}},
      {"an index for the list to refuse is kept raw",
       "cb3=7\r\ncb4=3.5\r\ncb5=-2\r\n",
       [](Settings& s) {
         s.rows.rows[3].action = 7;
         s.rows.rows[4].action = 4;
         s.rows.rows[5].action = -2;
       },
       {{"cb3", T}}},
      {"a number past 16 bits leaves no selection",
       "cb3=99999999999\r\ncb4=40000\r\n",
       [](Settings& s) {
         s.rows.rows[3].action = -1;
         s.rows.rows[4].action = -1;
       },
       {{"cb3", M}, {"cb4", M}}},
      {"not a number, or empty, selects none",
       "cb3=无操作\r\ncb4=\r\ncb5=1e0\r\n",
       [](Settings&) {},
       {{"cb3", M}, {"cb4", ReadOutcome::Missing}, {"cb5", M}}},
      {"StartBool 1", "StartBool=1\r\n", [](Settings& s) { s.started = true; }, {{"StartBool", T}}},
      {"StartBool 2 counts as on", "StartBool=2\r\n", [](Settings& s) { s.started = true; }, {}},
      {"StartBool 0 leaves the mapping off", "StartBool=0\r\n", [](Settings&) {}, {{"StartBool", T}}},
      {"StartBool 0.4 rounds to 0", "StartBool=0.4\r\n", [](Settings&) {}, {}},
      {"StartBool -1", "StartBool=-1\r\n", [](Settings&) {}, {}},
      {"StartBool past 16 bits", "StartBool=32768\r\n", [](Settings&) {}, {{"StartBool", M}}},
      {"targets in order, empty pieces skipped",
       "Windows=a.exe||b.exe|\r\n",
       [](Settings& s) {
         s.targets = {"a.exe", "b.exe"};
       },
       {{"Windows", T}}},
      {"a last target without separator", "Windows=|war3.exe\r\n", [](Settings& s) { s.targets = {"war3.exe"}; }, {}},
      {"separators only give an empty list", "Windows=||\r\n", [](Settings& s) { s.targets = {}; }, {{"Windows", T}}},
      {"an empty value gives war3.exe", "Windows=\r\n", [](Settings&) {}, {{"Windows", ReadOutcome::Missing}}},
      {"duplicates are kept",
       "Windows=a.exe|A.EXE|a.exe|\r\n",
       [](Settings& s) {
         s.targets = {"a.exe", "A.EXE", "a.exe"};
       },
       {}},
      {"Chinese names", "Windows=魔兽争霸.exe|\r\n", [](Settings& s) { s.targets = {"魔兽争霸.exe"}; }, {}},
      {"a start/stop hotkey",
       "ToggleHotKey=119\r\nToggleHotKeyMods=3\r\n",
       [](Settings& s) {
         s.toggleHotKey = 119;
         s.toggleHotKeyMods = ModCtrl | ModShift;
       },
       {{"ToggleHotKey", T}, {"ToggleHotKeyMods", T}}},
      {"no hotkey", "ToggleHotKey=0\r\n", [](Settings&) {}, {{"ToggleHotKey", T}}},
      {"a hotkey that is a mouse button or a modifier key is none",
       "ToggleHotKey=1\r\nToggleHotKeyMods=16\r\n",
       [](Settings&) {},
       {{"ToggleHotKey", M}, {"ToggleHotKeyMods", M}}},
      {"a hotkey past the key codes, or not a number, is none",
       "ToggleHotKey=255\r\nToggleHotKeyMods=-1\r\n",
       [](Settings&) {},
       {{"ToggleHotKey", M}, {"ToggleHotKeyMods", M}}},
      {"Shift as the hotkey is none", "ToggleHotKey=160\r\n", [](Settings&) {}, {{"ToggleHotKey", M}}},
      {"a hotkey given as text is none", "ToggleHotKey=F8\r\n", [](Settings&) {}, {{"ToggleHotKey", M}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settingsFile(c.lines);
    const LoadResult r = load();
    Settings expected;
    c.expect(expected);
    EXPECT_EQ(r.settings, expected);
    for (const auto& [key, outcome] : c.outcomes) EXPECT_EQ(r.report[key], outcome) << key;
  }
}

TEST_F(SettingsStore, ATargetListPastTheValueCutLosesNoTarget) {
  std::string value;
  Strings targets;
  for (int i = 0; i < 40; ++i) {
    targets.push_back("game" + std::to_string(i) + ".exe");
    value += targets.back() + "|";
  }
  ASSERT_GT(value.size(), 254u);
  settingsFile("Windows=" + value + "\r\n");
  EXPECT_EQ(load().settings.targets, targets);
}

TEST_F(SettingsStore, WritesEveryKeyInOrderIntoACopyThatTakesTheFilesPlace) {
  Settings s;
  s.launchStamp = "2026-12-13 09:05";
  const SaveResult result = save(s);
  EXPECT_TRUE(result.saved());
  ASSERT_EQ(profile.fileWrites.size(), 1u);
  EXPECT_EQ(profile.fileWrites[0].path, SaveCopyPath(Path)) << "every value goes into the copy";
  // The file's lines in order, each as section/key=value.
  Strings lines;
  std::string section;
  const std::string bytes = profile.file(Path).value_or("");
  for (std::size_t at = 0, end = 0; at < bytes.size(); at = end + 2) {
    end = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, end - at);
    if (line.front() == '[') section = line.substr(1, line.size() - 2);
    else lines.push_back(section + "/" + line);
  }
  Strings expected;
  for (const char* line : {"CustomMKA0=0",
                           "CustomMKB0=0",
                           "CustomMKA1=0",
                           "CustomMKB1=0",
                           "CustomMKA2=0",
                           "CustomMKB2=0",
                           "CustomMKA3=0",
                           "CustomMKB3=0",
                           "svWaitTime=10",
                           "IsWaitTime=0",
                           "WheelReset=0",
                           "AllWindHook=0",
                           "TxtHotKey0=-1",
                           "TxtHotKey1=-1",
                           "TxtHotKey2=-1",
                           "TxtHotKey3=-1",
                           "TxtHotKey4=-1",
                           "TxtHotKey5=-1",
                           "TxtHotKey6=-1",
                           "TxtHotKey7=-1",
                           "TxtHotKey8=-1",
                           "cb0=0",
                           "cb1=0",
                           "cb2=0",
                           "cb3=0",
                           "cb4=0",
                           "cb5=0",
                           "cb6=0",
                           "cb7=0",
                           "cb8=0",
                           "StartBool=0",
                           "Windows=war3.exe|",
                           "WindowsUtf8=",
                           "RealScanCodes=0",
                           "Language=",
                           "Mode0=0",
                           "Mode1=0",
                           "Mode2=0",
                           "Mode3=0",
                           "Mode4=0",
                           "Mode5=0",
                           "Mode6=0",
                           "Mode7=0",
                           "Mode8=0",
                           "Mods0=0",
                           "Mods1=0",
                           "Mods2=0",
                           "Mods3=0",
                           "Mods4=0",
                           "Mods5=0",
                           "Mods6=0",
                           "Mods7=0",
                           "Mods8=0",
                           "RepeatMs=50",
                           "Log=0",
                           "ToggleHotKey=0",
                           "ToggleHotKeyMods=0"})
    expected.push_back(std::string("Quorvane/") + line);
  expected.push_back("Main/Launch=2026-12-13 09:05");
  EXPECT_EQ(lines, expected);
  for (std::size_t i = 0; i < Fields().size(); ++i)
    EXPECT_EQ(result.report.at(i), Fields()[i].onlyWhenSet ? WriteOutcome::Unchanged : WriteOutcome::Written)
        << Fields()[i].key << ": a newer key at its default stays out of the file";
  EXPECT_EQ(profile.filePaths(), Strings{Path}) << "the copy took the file's place";
}

TEST_F(SettingsStore, NumbersAreWrittenInTheNotationLoadingReads) {
  const struct {
    const char* name;
    std::function<void(Settings&)> set;
    const char* key;
    const char* written;
  } cases[] = {
      {"delay in shortest decimal", [](Settings& s) { s.rows.delay = 250; }, "svWaitTime", "250"},
      {"a fractional delay", [](Settings& s) { s.rows.delay = 12.5; }, "svWaitTime", "12.5"},
      {"a large delay without exponent", [](Settings& s) { s.rows.delay = 1e20; }, "svWaitTime",
       "100000000000000000000"},
      {"a ticked box", [](Settings& s) { s.rows.delayClick = true; }, "IsWaitTime", "1"},
      {"a negative side key", [](Settings& s) { s.sideKeyButton[3] = -7864320; }, "CustomMKB3", "-7864320"},
      {"no selection", [](Settings& s) { s.rows.rows[8].action = -1; }, "cb8", "-1"},
      {"started", [](Settings& s) { s.started = true; }, "StartBool", "1"},
      {"an empty list", [](Settings& s) { s.targets.clear(); }, "Windows", ""},
      {"every target followed by the separator",
       [](Settings& s) {
         s.targets = {"a.exe", "魔兽.exe"};
       },
       "Windows", "a.exe|魔兽.exe|"},
      {"a name outside ASCII is kept in ASCII too",
       [](Settings& s) {
         s.targets = {"a.exe", "魔兽.exe"};
       },
       "WindowsUtf8", "%E9%AD%94%E5%85%BD.exe|"},
      {"hold", [](Settings& s) { s.rows.rows[2].mode = PressMode::Hold; }, "Mode2", "1"},
      {"repeat", [](Settings& s) { s.rows.rows[8].mode = PressMode::Repeat; }, "Mode8", "2"},
      {"Ctrl+Shift", [](Settings& s) { s.rows.rows[0].mods = ModCtrl | ModShift; }, "Mods0", "3"},
      {"every modifier", [](Settings& s) { s.rows.rows[5].mods = AllMods; }, "Mods5", "15"},
      {"repeat interval", [](Settings& s) { s.repeatMs = 1000; }, "RepeatMs", "1000"},
      {"the log on", [](Settings& s) { s.traceLog = true; }, "Log", "1"},
      {"a hotkey", [](Settings& s) { s.toggleHotKey = 119; }, "ToggleHotKey", "119"},
      {"its modifiers", [](Settings& s) { s.toggleHotKeyMods = ModCtrl | ModWin; }, "ToggleHotKeyMods", "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings s;
    c.set(s);
    save(s);
    EXPECT_EQ(saved(c.key), c.written);
  }
}

// Every field set to something other than its default: all come back.
Settings EveryFieldChanged() {
  Settings s;
  s.sideKeyMessage = {523, 523, 526, 0};
  s.sideKeyButton = {65536, 131072, 7864320, -7864320};
  s.rows.delay = 250;
  s.rows.delayClick = true;
  s.rows.wheelLatch = true;
  s.allWindows = true;
  const std::int16_t keys[] = {'A', 9, 16, 103, 188, 112, 0, -1, 220};
  const std::int32_t actions[] = {1, 2, 3, 0, -1, 1, 2, 3, 0};
  const PressMode modes[] = {PressMode::Tap,    PressMode::Hold, PressMode::Repeat, PressMode::Hold,  PressMode::Tap,
                             PressMode::Repeat, PressMode::Tap,  PressMode::Hold,   PressMode::Repeat};
  const std::uint8_t mods[] = {0, ModCtrl, ModShift, ModAlt, ModWin, ModCtrl | ModAlt, AllMods, 0, ModShift | ModWin};
  for (std::size_t i = 0; i < s.rows.rows.size(); ++i) {
    bindings::Row& row = s.rows.rows[i];
    row.key = bindings::KeyOfCode(keys[i]);
    row.action = actions[i];
    row.mode = modes[i];
    row.mods = mods[i];
    // The wheel rows have no long or double press: they are never read.
    if (!bindings::IsButtonRow(static_cast<int>(i))) continue;
    row.longKey = static_cast<std::int32_t>(0x41 + i);
    row.longMods = static_cast<std::uint8_t>(1 + i % 15);
    row.doubleKey = static_cast<std::int32_t>(0x70 + i);
    row.doubleMods = static_cast<std::uint8_t>(15 - i % 15);
  }
  s.rows.tapMs = 35;
  s.longMs = 650;
  s.doubleMs = 180;
  s.layerRow = 6;
  s.started = true;
  s.targets = {"war3.exe", "魔兽争霸.exe", "Dota 2.exe", "Café.exe"};
  s.rows.realScanCodes = true;
  s.language = ui_text::Language::English;
  s.repeatMs = 20;
  s.traceLog = true;
  s.toggleHotKey = 119;
  s.toggleHotKeyMods = ModCtrl | ModShift;
  s.launchStamp = "2026-12-13 09:05";
  GameRows own("魔兽争霸.exe");
  own.rows.rows[1].key = bindings::KeyOfCode('Q');
  own.rows.rows[1].action = 2;
  own.rows.rows[1].mode = PressMode::Hold;
  own.rows.rows[1].mods = ModCtrl;
  own.rows.delayClick = true;
  own.rows.delay = 300;
  own.rows.wheelLatch = true;
  own.rows.realScanCodes = true;
  own.rows.rows[0].longKey = 'L';
  own.rows.tapMs = 200;
  own.layer = RowSet{};
  own.layer->rows[2].key = bindings::KeyOfCode('Z');
  own.layer->rows[2].doubleKey = 'D';
  s.layer = RowSet{};
  s.layer->rows[1].key = bindings::KeyOfCode('W');
  s.layer->rows[1].longKey = 'X';
  s.layer->rows[1].longMods = ModAlt;
  s.games = {own, GameRows("Dota 2.exe")};
  return s;
}

TEST_F(SettingsStore, EverySettingComesBackAsItWasSaved) {
  const Settings s = EveryFieldChanged();
  ASSERT_TRUE(save(s).saved());
  const LoadResult r = load();
  EXPECT_EQ(r.settings, s);
  for (std::size_t i = 0; i < Fields().size(); ++i) EXPECT_EQ(r.report.at(i), ReadOutcome::Taken) << Fields()[i].key;
}

TEST_F(SettingsStore, AnEmptiedTargetListComesBackAsWar3) {
  Settings s;
  s.targets.clear();
  save(s);
  EXPECT_NE(profile.file(Path)->find("Windows=\r\n"), std::string::npos);
  EXPECT_EQ(load().settings.targets, Strings{"war3.exe"});
}

TEST_F(SettingsStore, KeysOfOtherPartsOfTheFileSurvive) {
  profile.setFile(Path,
                  "; kept\r\n[Main]\r\nStamp=2026-12-13 09:05\r\n[Quorvane]\r\nFuture=yes\r\ncb0=2\r\n"
                  "[Game:gone.exe]\r\ncb1=3\r\n[Other]\r\nX=1\r\n");
  save(load().settings);
  EXPECT_EQ(saved("Stamp", "Main"), "2026-12-13 09:05");
  EXPECT_EQ(saved("Future"), "yes");
  EXPECT_EQ(saved("cb0"), "2");
  EXPECT_EQ(saved("cb1", "Game:gone.exe"), "3") << "a game no longer listed keeps its section";
  EXPECT_EQ(saved("X", "Other"), "1");
  EXPECT_EQ(profile.file(Path)->rfind("; kept\r\n", 0), 0u);
}

TEST_F(SettingsStore, AFileThatCannotBeWrittenIsLeftAsItWasAndSaysWhy) {
  const struct {
    const char* name;
    bool fileExists;
    std::function<void(sim::SimProfile&)> spoil;
    SaveProblem problem;
  } cases[] = {
      {"a read-only file", true, [](sim::SimProfile& p) { p.readOnlyFiles.insert(Path); }, SaveProblem::ReadOnlyFile},
      {"a folder that may not be written", true, [](sim::SimProfile& p) { p.unwritableFolders.insert(p.folder); },
       SaveProblem::ReadOnlyFolder},
      {"a first save into such a folder", false, [](sim::SimProfile& p) { p.unwritableFolders.insert(p.folder); },
       SaveProblem::ReadOnlyFolder},
      {"a file another program holds", true, [](sim::SimProfile& p) { p.lockedFiles.insert(Path); },
       SaveProblem::Locked},
      {"a folder named like the file", false, [](sim::SimProfile& p) { p.folders.insert(Path); },
       SaveProblem::FolderInTheWay},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    profile = sim::SimProfile{};
    if (c.fileExists) settingsFile("cb0=2\r\nsvWaitTime=300\r\n");
    const std::optional<std::string> before = profile.file(Path);
    c.spoil(profile);
    Settings s;
    s.rows.rows[0].action = 3;
    const SaveResult result = save(s);
    EXPECT_EQ(result.problem, c.problem);
    EXPECT_FALSE(result.saved());
    for (const WriteOutcome outcome : result.report.all()) EXPECT_EQ(outcome, WriteOutcome::Failed);
    EXPECT_EQ(profile.file(Path), before) << "the file as it was";
    EXPECT_FALSE(profile.hasFile(SaveCopyPath(Path))) << "no copy left behind";
  }
}

// The target list is the one value that can outgrow what the profile holds:
// names with their separators of 109 bytes each, the last one shorter, adding
// up to `bytes`.
std::vector<std::string> TargetsOfValueSize(std::size_t bytes) {
  std::vector<std::string> names;
  while (bytes > 0) {
    std::size_t piece = std::min<std::size_t>(109, bytes);
    if (bytes - piece == 1) --piece;  // never leave room for a separator alone
    names.push_back((std::to_string(names.size()) + std::string(piece, 'w')).substr(0, piece - 1));
    bytes -= piece;
  }
  return names;
}

TEST_F(SettingsStore, ATargetListTooLongForTheFileKeepsThePreviousOne) {
  const struct {
    const char* name;
    std::size_t bytes;
    WriteOutcome outcome;
  } cases[] = {
      {"exactly as long as a value can be", platform::MaxProfileTextBytes, WriteOutcome::Written},
      {"one byte more", platform::MaxProfileTextBytes + 1, WriteOutcome::TooLong},
      {"301 targets of 109 bytes", 301 * 109, WriteOutcome::TooLong},
      {"past the 64 KiB a read takes", 70012, WriteOutcome::TooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settingsFile("Windows=kept.exe|\r\n");
    Settings s;
    s.targets = TargetsOfValueSize(c.bytes);
    ASSERT_EQ(targets::TargetList::Join(s.targets).size(), c.bytes);
    s.rows.delay = 300;
    const SaveResult result = save(s);
    EXPECT_TRUE(result.saved());
    EXPECT_EQ(result.report["Windows"], c.outcome);
    EXPECT_EQ(result.report["svWaitTime"], WriteOutcome::Written) << "the other keys are saved";
    const Settings loaded = load().settings;
    EXPECT_EQ(loaded.rows.delay, 300);
    if (c.outcome == WriteOutcome::Written) {
      EXPECT_EQ(loaded.targets, s.targets);
    } else {
      EXPECT_EQ(loaded.targets, Strings{"kept.exe"}) << "the file keeps its previous list";
    }
  }
}

// Damaged files, hand edits and files written by something else: each bad
// value keeps its default and the good values around it still load.
const std::string GoodLines = "svWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n";

void ExpectGoodValuesLoaded(const Settings& s) {
  EXPECT_EQ(s.rows.delay, 250);
  EXPECT_EQ(s.rows.rows[1].action, 2);
  EXPECT_EQ(s.rows.rows[2].key.code, 65);
  EXPECT_EQ(s.targets, Strings{"good.exe"});
}

TEST_F(SettingsStore, BadValuesStayOutAndGoodOnesStillLoad) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string lines;  // placed before the good lines
  } cases[] = {
      {"numbers past every range",
       "CustomMKA0=99999999999\r\nIsWaitTime=-40000\r\nTxtHotKey0=99999999999\r\ncb0=-40000\r\nStartBool=1e400\r\n"},
      {"notations that are not plain decimals",
       "CustomMKB0=1.5e3\r\nIsWaitTime=0x1\r\nTxtHotKey0=&H41\r\ncb0=1,0\r\nStartBool=$1\r\n"},
      {"unknown keys", "Foo=bar\r\nsvWaitTime2=999\r\ncb9=3\r\nTxtHotKey9=66\r\n"},
      {"a line without an equals sign", "IsWaitTime\r\nStartBool\r\n"},
      {"random bytes on a line", "\x01\x02\xFE\xFF[\x80=\x7F\r\n"},
      // A NUL anywhere makes the file no settings file (settings_file_safety_test).
      {"control bytes on a line", "\x01\x02\x03=\x04\r\n\x05\r\n"s},
      {"a megabyte line", "Junk=" + std::string(1 << 20, '9') + "\r\n"},
      {"a megabyte line without an equals sign", std::string(1 << 20, 'x') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settingsFile(c.lines + GoodLines);
    const Settings s = load().settings;
    ExpectGoodValuesLoaded(s);
    EXPECT_EQ(s.sideKeyMessage[0], 0);
    EXPECT_EQ(s.sideKeyButton[0], 0);
    EXPECT_FALSE(s.rows.delayClick);
    EXPECT_EQ(bindings::KeptCode(s.rows.rows[0].key), -1);
    EXPECT_FALSE(s.started);
  }
}

TEST_F(SettingsStore, LineEndsAndDuplicatesOfEveryKind) {
  using namespace std::string_literals;
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"CR-only line ends", "[Quorvane]\rsvWaitTime=250\rcb1=2\rTxtHotKey2=65\rWindows=good.exe|\r"},
      {"LF-only line ends", "[Quorvane]\nsvWaitTime=250\ncb1=2\nTxtHotKey2=65\nWindows=good.exe|\n"},
      {"no line end at the end", "[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|"},
      {"a duplicated key: the first counts",
       "[Quorvane]\r\nsvWaitTime=250\r\nsvWaitTime=500\r\ncb1=2\r\ncb1=3\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n"
       "Windows=bad.exe|\r\n"},
      {"a repeated section: only its first copy counts",
       "[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n[Main]\r\nX=1\r\n"
       "[Quorvane]\r\nsvWaitTime=500\r\nIsWaitTime=1\r\n"},
      {"random bytes before the section",
       "\xEF\xBB\xBF\x13\x88garbage\r\n\r\n[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n"s},
      {"names in other letter case", "[QUORVANE]\r\nSVWAITTIME=250\r\nCB1=2\r\ntxthotkey2=65\r\nwindows=good.exe|\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    profile.setFile(Path, c.file);
    const Settings s = load().settings;
    ExpectGoodValuesLoaded(s);
    EXPECT_FALSE(s.rows.delayClick);
  }
}

TEST_F(SettingsStore, AReadOnlyFileStillLoadsAndIsNotTouched) {
  settingsFile(GoodLines);
  const std::string before = *profile.file(Path);
  profile.readOnlyFiles.insert(Path);
  const Settings s = load().settings;
  ExpectGoodValuesLoaded(s);
  EXPECT_EQ(save(s).problem, SaveProblem::ReadOnlyFile);
  EXPECT_EQ(profile.file(Path), before);
}

}  // namespace
}  // namespace quorvane::settings

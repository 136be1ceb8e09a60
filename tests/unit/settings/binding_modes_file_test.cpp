// The keys of the ways a row presses, its key combinations and the rows of a
// game's own: every key optional, an invalid value the same as a missing
// one, and a file from before them loaded and saved as it always was.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace quorvane::settings {
namespace {

using Strings = std::vector<std::string>;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

class BindingModesFile : public ::testing::Test {
 protected:
  LoadResult load() { return Load(profile, Path); }
  SaveResult save(const Settings& s) { return Save(profile, Path, s); }
  std::string saved(const std::string& key, const std::string& section = "Quorvane") {
    return ini::ReadIniValue(profile, Path, section, key);
  }
  sim::SimProfile profile;
};

TEST_F(BindingModesFile, EachNewKeyTakesOnlyItsOwnValues) {
  const struct {
    const char* lines;
    std::function<void(Settings&)> expect;
    const char* key;
    ReadOutcome outcome;
  } cases[] = {
      {"Mode0=0", [](Settings&) {}, "Mode0", ReadOutcome::Taken},
      {"Mode1=1", [](Settings& s) { s.rows.rows[1].mode = PressMode::Hold; }, "Mode1", ReadOutcome::Taken},
      {"Mode8=2", [](Settings& s) { s.rows.rows[8].mode = PressMode::Repeat; }, "Mode8", ReadOutcome::Taken},
      {"Mode2=1.4", [](Settings& s) { s.rows.rows[2].mode = PressMode::Hold; }, "Mode2", ReadOutcome::Taken},
      {"Mode3=3", [](Settings&) {}, "Mode3", ReadOutcome::Malformed},
      {"Mode4=-1", [](Settings&) {}, "Mode4", ReadOutcome::Malformed},
      {"Mode5=hold", [](Settings&) {}, "Mode5", ReadOutcome::Malformed},
      {"Mode6=", [](Settings&) {}, "Mode6", ReadOutcome::Missing},
      {"Mods0=15", [](Settings& s) { s.rows.rows[0].mods = AllMods; }, "Mods0", ReadOutcome::Taken},
      {"Mods7=5", [](Settings& s) { s.rows.rows[7].mods = ModCtrl | ModAlt; }, "Mods7", ReadOutcome::Taken},
      {"Mods1=16", [](Settings&) {}, "Mods1", ReadOutcome::Malformed},
      {"Mods2=-8", [](Settings&) {}, "Mods2", ReadOutcome::Malformed},
      {"Mods3=0x3", [](Settings&) {}, "Mods3", ReadOutcome::Malformed},
      {"RepeatMs=20", [](Settings& s) { s.repeatMs = 20; }, "RepeatMs", ReadOutcome::Taken},
      {"RepeatMs=1000", [](Settings& s) { s.repeatMs = 1000; }, "RepeatMs", ReadOutcome::Taken},
      {"RepeatMs=19", [](Settings&) {}, "RepeatMs", ReadOutcome::Malformed},
      {"RepeatMs=1001", [](Settings&) {}, "RepeatMs", ReadOutcome::Malformed},
      {"RepeatMs=99999999999", [](Settings&) {}, "RepeatMs", ReadOutcome::Malformed},
      {"Log=1", [](Settings& s) { s.traceLog = true; }, "Log", ReadOutcome::Taken},
      {"Log=2", [](Settings&) {}, "Log", ReadOutcome::Taken},
      {"Log=on", [](Settings&) {}, "Log", ReadOutcome::Malformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    profile.setFile(Path, std::string("[Quorvane]\r\n") + c.lines + "\r\n");
    const LoadResult r = load();
    Settings expected;
    c.expect(expected);
    EXPECT_EQ(r.settings, expected);
    EXPECT_EQ(r.report[c.key], c.outcome);
  }
}

// A file as the program wrote it before these keys: every key it knew, in
// its order, with the start stamp written first.
const std::string OlderFile =
    "[Main]\r\nLaunch=2026-12-12 21:40\r\n[Quorvane]\r\nCustomMKA0=523\r\nCustomMKB0=65536\r\nCustomMKA1=0\r\n"
    "CustomMKB1=0\r\nCustomMKA2=0\r\nCustomMKB2=0\r\nCustomMKA3=0\r\nCustomMKB3=0\r\nsvWaitTime=200\r\n"
    "IsWaitTime=1\r\nWheelReset=0\r\nAllWindHook=0\r\nTxtHotKey0=-1\r\nTxtHotKey1=65\r\nTxtHotKey2=-1\r\n"
    "TxtHotKey3=-1\r\nTxtHotKey4=-1\r\nTxtHotKey5=-1\r\nTxtHotKey6=-1\r\nTxtHotKey7=-1\r\nTxtHotKey8=-1\r\n"
    "cb0=0\r\ncb1=1\r\ncb2=0\r\ncb3=0\r\ncb4=0\r\ncb5=0\r\ncb6=0\r\ncb7=0\r\ncb8=0\r\nStartBool=1\r\n"
    "Windows=war3.exe|game.exe|\r\nRealScanCodes=0\r\nLanguage=zh-CN\r\n";

TEST_F(BindingModesFile, AnOlderFileLoadsAsItAlwaysDidAndSavesUnchangedApartFromTheNewKeys) {
  profile.setFile(Path, OlderFile);
  const LoadResult r = load();
  Settings expected;
  expected.sideKeyMessage[0] = 523;
  expected.sideKeyButton[0] = 65536;
  expected.rows.delay = 200;
  expected.rows.delayClick = true;
  expected.rows.rows[1].key = bindings::KeyOfCode(65);
  expected.rows.rows[1].action = 1;
  expected.started = true;
  expected.targets = {"war3.exe", "game.exe"};
  expected.language = ui_text::Language::Chinese;
  expected.launchStamp = "2026-12-12 21:40";
  EXPECT_EQ(r.settings, expected);

  ASSERT_TRUE(save(r.settings).saved());
  const std::string newKeys =
      "WindowsUtf8=\r\nMode0=0\r\nMode1=0\r\nMode2=0\r\nMode3=0\r\nMode4=0\r\nMode5=0\r\nMode6=0\r\nMode7=0\r\n"
      "Mode8=0\r\nMods0=0\r\nMods1=0\r\nMods2=0\r\nMods3=0\r\nMods4=0\r\nMods5=0\r\nMods6=0\r\nMods7=0\r\n"
      "Mods8=0\r\nRepeatMs=50\r\nLog=0\r\nToggleHotKey=0\r\nToggleHotKeyMods=0\r\n";
  EXPECT_EQ(profile.file(Path), OlderFile + newKeys);
}

TEST_F(BindingModesFile, AGameSectionGivesThatGameRowsOfItsOwn) {
  profile.setFile(
      Path,
      "[Quorvane]\r\nWindows=war3.exe|Dota2.exe|left.exe|\r\nTxtHotKey1=65\r\n"
      "[Game:dota2.EXE]\r\nTxtHotKey1=81\r\ncb1=2\r\nMode1=1\r\nMods1=3\r\nIsWaitTime=1\r\nsvWaitTime=300\r\n"
      "WheelReset=1\r\nRealScanCodes=1\r\nMode2=7\r\nMods2=99\r\nTxtHotKey3=junk\r\n"
      "[Game:gone.exe]\r\nTxtHotKey0=66\r\n[Game:left.exe]\r\n");
  const Settings s = load().settings;
  ASSERT_EQ(s.games.size(), 2u) << "gone.exe is not listed: its section waits unused";
  const GameRows& dota = s.games[0];
  EXPECT_EQ(dota.process, "Dota2.exe") << "named as the list names it";
  GameRows expected("Dota2.exe");
  expected.rows.rows[1].key = bindings::KeyOfCode(81);
  expected.rows.rows[1].action = 2;
  expected.rows.rows[1].mode = PressMode::Hold;
  expected.rows.rows[1].mods = ModCtrl | ModShift;
  expected.rows.delayClick = true;
  expected.rows.delay = 300;
  expected.rows.wheelLatch = true;
  expected.rows.realScanCodes = true;
  EXPECT_EQ(dota, expected) << "invalid and missing keys as a fresh row has them";
  EXPECT_EQ(s.games[1], GameRows("left.exe")) << "an empty section: rows of its own, all fresh";
  EXPECT_EQ(s.rows.rows[1].key.code, 65) << "the main rows are the main section's";
}

TEST_F(BindingModesFile, GameSectionsAreSavedWithTheMainSection) {
  profile.setFile(Path,
                  "[Quorvane]\r\nWindows=a.exe|b.exe|c.exe|\r\n[Game:b.exe]\r\ncb0=1\r\n[Game:gone.exe]\r\ncb0=2\r\n"
                  "[Game:C.exe]\r\ncb0=3\r\n");
  Settings s = load().settings;
  ASSERT_EQ(s.games.size(), 2u);
  // a.exe gains rows of its own, b.exe's change, c.exe's are turned off.
  GameRows a("a.exe");
  a.rows.rows[4].key = bindings::KeyOfCode('R');
  a.rows.rows[4].mode = PressMode::Repeat;
  s.games = {a, s.games[0]};
  s.games[1].rows.rows[0].action = 3;
  ASSERT_TRUE(save(s).saved());
  EXPECT_EQ(saved("TxtHotKey4", "Game:a.exe"), "82");
  EXPECT_EQ(saved("Mode4", "Game:a.exe"), "2");
  EXPECT_EQ(saved("RealScanCodes", "Game:a.exe"), "0") << "every key of a game's section is written";
  EXPECT_EQ(saved("cb0", "Game:b.exe"), "3");
  EXPECT_EQ(saved("cb0", "Game:C.exe"), "") << "a listed game without rows of its own loses its section";
  EXPECT_EQ(profile.file(Path)->find("[Game:C.exe]"), std::string::npos);
  EXPECT_EQ(saved("cb0", "Game:gone.exe"), "2") << "a game no longer listed keeps its section";
  const Settings again = load().settings;
  EXPECT_EQ(again.games, s.games);
}

TEST_F(BindingModesFile, AGameBackInTheListFindsTheSectionItLeft) {
  profile.setFile(Path,
                  "[Quorvane]\r\nWindows=war3.exe|\r\nTxtHotKey0=65\r\n[Game:Gone.exe]\r\nTxtHotKey0=66\r\nMode0=1\r\n"
                  "[Game:%E6%B8%B8%E6%88%8F.exe]\r\ncb2=3\r\n");
  const struct {
    const char* name;
    std::optional<GameRows> expected;
  } cases[] = {
      {"GONE.EXE",
       [] {
         GameRows g("GONE.EXE");
         g.rows.rows[0].key = bindings::KeyOfCode(66);
         g.rows.rows[0].mode = PressMode::Hold;
         return g;
       }()},
      {"游戏.exe",
       [] {
         GameRows g("游戏.exe");
         g.rows.rows[2].action = 3;
         return g;
       }()},
      {"war3.exe", std::nullopt},
      {"never.exe", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadGame(profile, Path, c.name), c.expected);
  }
  profile.lockedFiles.insert(Path);
  EXPECT_EQ(LoadGame(profile, Path, "gone.exe"), std::nullopt) << "a file that cannot be read gives nothing";
  profile.lockedFiles.clear();
  profile.removeFile(Path);
  EXPECT_EQ(LoadGame(profile, Path, "gone.exe"), std::nullopt);
}

TEST_F(BindingModesFile, AGameNamedOutsideAsciiKeepsItsSectionApart) {
  // The code page would turn both names into "??probe.exe".
  profile.codePage = sim::SimProfile::CodePage::Western;
  Settings s;
  s.targets = {"游戏probe.exe", "测试probe.exe"};
  GameRows own("游戏probe.exe");
  own.rows.rows[0].key = bindings::KeyOfCode('G');
  s.games = {own};
  ASSERT_TRUE(save(s).saved());
  EXPECT_NE(profile.file(Path)->find("[Game:%E6%B8%B8%E6%88%8Fprobe.exe]"), std::string::npos) << *profile.file(Path);
  const Settings again = load().settings;
  EXPECT_EQ(again.targets, s.targets);
  EXPECT_EQ(again.games, s.games) << "测试probe.exe has no rows of its own";
}

}  // namespace
}  // namespace quorvane::settings

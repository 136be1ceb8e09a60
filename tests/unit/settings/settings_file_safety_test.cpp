// The settings file kept safe: a file that is there but cannot be read is
// told apart from a missing one and tried again for about a second, and a
// save builds the whole file in a copy beside it that takes the file's place
// in one step, writing only what changed.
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
const std::string Copy = Path + ".tmp";
const std::string Kept =
    "[Quorvane]\r\nTxtHotKey1=65\r\ncb1=1\r\nWindows=game.exe|\r\nsvWaitTime=500\r\n"
    "IsWaitTime=1\r\nStartBool=1\r\n[Main]\r\nLaunch=2026-12-13 08:00\r\n";

class SettingsFileSafety : public ::testing::Test {
 protected:
  LoadResult load() { return Load(profile, Path); }
  std::string file() const { return profile.file(Path).value_or("<none>"); }
  std::string saved(const std::string& key, const std::string& section = "Quorvane") {
    return ini::ReadIniValue(profile, Path, section, key);
  }
  int pausedMs() const {
    int total = 0;
    for (const std::uint32_t ms : profile.pauses) total += static_cast<int>(ms);
    return total;
  }

  sim::SimProfile profile;
};

void ExpectKeptSettings(const Settings& s) {
  EXPECT_EQ(s.rows.rows[1].key.code, 65);
  EXPECT_EQ(s.rows.rows[1].action, 1);
  EXPECT_EQ(s.targets, Strings{"game.exe"});
  EXPECT_EQ(s.rows.delay, 500);
  EXPECT_TRUE(s.rows.delayClick);
  EXPECT_TRUE(s.started);
}

TEST_F(SettingsFileSafety, AFileHeldByAnotherProgramIsNotReadAsAnEmptyOne) {
  profile.setFile(Path, Kept);
  profile.lockedFiles.insert(Path);
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Unreadable) << "not Missing: the file is there";
  EXPECT_EQ(r.settings, Settings{}) << "the defaults stand in for it";
  EXPECT_GE(pausedMs(), 900) << "tried again for about a second";
  EXPECT_LE(pausedMs(), 1500);
  EXPECT_EQ(profile.reads, 0) << "nothing read from a file that would read as empty";
  EXPECT_TRUE(profile.fileWrites.empty());
}

TEST_F(SettingsFileSafety, AFileLetGoWhileLoadingWaitsIsReadWhole) {
  profile.setFile(Path, Kept);
  profile.lockedFiles.insert(Path);
  profile.onPause = [this] {
    if (profile.pauses.size() == 3) profile.lockedFiles.clear();
  };
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Readable);
  ExpectKeptSettings(r.settings);
  EXPECT_EQ(profile.pauses.size(), 3u);
}

TEST_F(SettingsFileSafety, AFileTakenAwayWhileItIsReadIsReadAgain) {
  profile.setFile(Path, Kept);
  // Another program opens the file without sharing as it is read, and lets
  // go at the first pause.
  profile.onRead = [this](const std::string&, const std::string&) {
    if (profile.pauses.empty()) profile.lockedFiles.insert(Path);
  };
  profile.onPause = [this] { profile.lockedFiles.clear(); };
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Readable);
  ExpectKeptSettings(r.settings);
  EXPECT_EQ(profile.pauses.size(), 1u);
}

TEST_F(SettingsFileSafety, AFolderInTheWayIsNoFileToRead) {
  profile.folders.insert(Path);
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Folder);
  EXPECT_EQ(r.settings, Settings{});
  EXPECT_TRUE(profile.pauses.empty()) << "a folder does not go away by waiting";
}

TEST_F(SettingsFileSafety, ASaveNeverLeavesAHalfWrittenFile) {
  profile.setFile(Path, Kept);
  const Settings before = load().settings;
  Settings after = before;
  for (std::size_t i = 0; i < after.rows.rows.size(); ++i)
    after.rows.rows[i].key = bindings::KeyOfCode(static_cast<std::int16_t>('A' + i));
  after.rows.delay = 900;
  // Whenever the program could die during the save, the file is the old one.
  int replaces = 0;
  profile.onReplace = [&](const std::string& replacement, const std::string& target) {
    ++replaces;
    EXPECT_EQ(replacement, Copy);
    EXPECT_EQ(target, Path);
    EXPECT_EQ(file(), Kept) << "up to the one step that replaces it";
  };
  EXPECT_TRUE(Save(profile, Path, after).saved());
  ASSERT_EQ(profile.fileWrites.size(), 1u) << "the copy is written once, whole";
  EXPECT_EQ(profile.fileWrites[0].path, Copy);
  EXPECT_EQ(replaces, 1);
  EXPECT_EQ(load().settings, after);
  EXPECT_FALSE(profile.hasFile(Copy));
}

// A nearly full disk: the copy takes fewer bytes than it was given and the
// write still reports success. The copy is read back before it may replace
// the file, so the file is never cut short.
TEST_F(SettingsFileSafety, ACopyTheDiskCutShortNeverReplacesTheFile) {
  const std::string notes = "[MyNotes]\r\n" + std::string(3800, 'n') + "\r\n";
  const std::string start = "[Quorvane]\r\ncb0=1\r\n" + notes + "[Main]\r\nLaunch=2026-12-13 08:00\r\n";
  profile.setFile(Path, start);
  Settings s = load().settings;
  s.rows.delay = 900;
  s.targets = {"a.exe", "b.exe"};
  profile.diskRoom = 4096;
  const SaveResult result = Save(profile, Path, s, nullptr);
  EXPECT_EQ(result.problem, SaveProblem::Failed);
  EXPECT_EQ(file(), start);
  EXPECT_FALSE(profile.hasFile(Copy)) << "the short copy is taken away";
  EXPECT_EQ(result.report["svWaitTime"], WriteOutcome::Failed);
  // With room again the next save goes through.
  profile.diskRoom.reset();
  EXPECT_TRUE(Save(profile, Path, s).saved());
  EXPECT_EQ(saved("svWaitTime"), "900");
  EXPECT_NE(file().find(notes), std::string::npos) << "the notes are kept";
}

TEST_F(SettingsFileSafety, ACopyThatCannotBeWrittenLeavesTheFileAsItWas) {
  profile.setFile(Path, Kept);
  Settings s = load().settings;
  s.rows.delay = 900;
  profile.lockedFiles.insert(Copy);  // a scanner grabbed the copy's name
  const SaveResult result = Save(profile, Path, s);
  EXPECT_EQ(result.problem, SaveProblem::Locked);
  EXPECT_EQ(file(), Kept);
  profile.lockedFiles.clear();
  EXPECT_TRUE(Save(profile, Path, s).saved());
  EXPECT_EQ(saved("svWaitTime"), "900");
  EXPECT_FALSE(profile.hasFile(Copy));
}

TEST_F(SettingsFileSafety, ASaveBesideWhatTheFileHoldsWritesOnlyTheDifference) {
  profile.setFile(Path, Kept + "[Quorvane2]\r\nX=1\r\n");
  const Settings before = load().settings;
  Settings after = before;
  after.rows.rows[2].key = bindings::KeyOfCode('Q');
  after.launchStamp = "2026-12-13 09:05";
  const SaveResult result = Save(profile, Path, after, &before);
  ASSERT_TRUE(result.saved());
  const std::string expected = Kept.substr(0, Kept.find("[Main]")) +
                               "TxtHotKey2=81\r\n[Main]\r\nLaunch=2026-12-13 09:05\r\n[Quorvane2]\r\nX=1\r\n";
  EXPECT_EQ(file(), expected) << "only the two changed values, every other byte kept";
  EXPECT_EQ(result.report["TxtHotKey2"], WriteOutcome::Written);
  EXPECT_EQ(result.report["TxtHotKey1"], WriteOutcome::Unchanged);
  EXPECT_EQ(load().settings, after);
  EXPECT_EQ(saved("X", "Quorvane2"), "1");
}

TEST_F(SettingsFileSafety, AFileGoneSinceItWasReadIsWrittenWhole) {
  profile.setFile(Path, Kept);
  const Settings before = load().settings;
  profile.removeFile(Path);
  Settings after = before;
  after.rows.rows[2].key = bindings::KeyOfCode('Q');
  ASSERT_TRUE(Save(profile, Path, after, &before).saved());
  EXPECT_EQ(load().settings, after) << "not only the difference";
}

TEST_F(SettingsFileSafety, NothingChangedMeansTheFileIsNotTouched) {
  profile.setFile(Path, Kept);
  const Settings before = load().settings;
  int replaces = 0;
  profile.onReplace = [&](const std::string&, const std::string&) { ++replaces; };
  EXPECT_TRUE(Save(profile, Path, before, &before).saved());
  EXPECT_TRUE(profile.fileWrites.empty());
  EXPECT_EQ(replaces, 0);
  EXPECT_FALSE(profile.hasFile(Copy));
  EXPECT_EQ(file(), Kept);
}

// What the save gives, byte for byte, is what the profile functions give
// when every value is written into the file itself.
TEST_F(SettingsFileSafety, TheFileHasTheBytesTheProfileFunctionsWrite) {
  const std::string start = "; a player's note\r\n[Quorvane]\r\ncb0=2\r\nFuture=1\r\n\r\n[Other]\r\nY=2";
  Settings s;
  s.rows.rows[3].key = bindings::KeyOfCode('F');
  s.targets = {"a.exe", "魔兽.exe"};
  s.launchStamp = "2026-12-13 09:05";
  s.games = {GameRows("a.exe")};
  profile.setFile(Path, start);
  ASSERT_TRUE(Save(profile, Path, s).saved());

  sim::SimProfile direct;
  direct.setFile(Path, start);
  // A newer key at its default is not written into a file without it.
  for (const Field& field : Fields())
    if (!field.onlyWhenSet || field.write(s) != field.defaultText)
      ini::WriteIniValue(direct, Path, std::string(field.section), field.key, field.write(s));
  for (const RowSetField& field : RowSetFields())
    if (!field.onlyWhenSet || field.write(s.games[0].rows) != field.defaultText)
      ini::WriteIniValue(direct, Path, "Game:a.exe", field.key, field.write(s.games[0].rows));
  EXPECT_EQ(file(), direct.file(Path).value());
}

// A file that is no settings file would read as empty, and the first save
// would put the defaults in its place: it is treated as one that cannot be
// read, and no save writes over it.
TEST_F(SettingsFileSafety, AFileThatIsNoSettingsFileIsNeverWrittenOver) {
  std::string utf16;
  for (const char c : std::string("[Quorvane]\r\nWindows=game.exe|\r\n")) utf16 += std::string{c, '\0'};
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"UTF-16 without its mark", utf16},
      {"UTF-16 with its mark and a NUL character", "\xFF\xFE" + utf16 + std::string("a\0\0\0=\0", 6)},
      {"a binary file", std::string("\x7F"
                                    "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0",
                                    20)},
      {"a NUL inside a value", std::string("[Quorvane]\r\nWindows=game1.exe|\0war3.exe|\r\n", 42)},
      {"text without a section of the program's", "[Notes]\r\nWindows=game.exe|\r\n"},
      {"text without any section", "just a note\r\nWindows=game.exe|\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimProfile fresh;
    fresh.setFile(Path, c.bytes);
    const LoadResult r = Load(fresh, Path);
    EXPECT_EQ(r.file, platform::FileState::Unreadable);
    EXPECT_EQ(r.why, UnreadableWhy::Damaged);
    EXPECT_EQ(r.settings, Settings{});
    EXPECT_TRUE(fresh.pauses.empty()) << "waiting does not mend it";
    Settings s;
    s.rows.delay = 900;
    EXPECT_EQ(Save(fresh, Path, s).problem, SaveProblem::Damaged);
    EXPECT_EQ(fresh.file(Path), c.bytes);
    EXPECT_FALSE(fresh.hasFile(Copy));
    EXPECT_EQ(LoadGame(fresh, Path, "game.exe"), std::nullopt);
  }
}

// Notepad's "Unicode" is UTF-16 with its mark, which the system's profile
// functions read and write as such: it loads, and a save keeps it UTF-16.
TEST_F(SettingsFileSafety, AUtf16FileWithItsMarkIsReadAndStaysUtf16) {
  const auto wide = [](const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes;
  };
  const std::string start = "; mine\r\n[Quorvane]\r\nWindows=game.exe|\r\nsvWaitTime=300\r\n[Notes]\r\nx=1\r\n";
  profile.setFile(Path, wide(start));
  const LoadResult loaded = load();
  ASSERT_EQ(loaded.file, platform::FileState::Readable);
  EXPECT_EQ(loaded.settings.targets, (std::vector<std::string>{"game.exe"}));
  EXPECT_EQ(loaded.settings.rows.delay, 300);
  Settings changed = loaded.settings;
  changed.rows.delay = 500;
  ASSERT_TRUE(Save(profile, Path, changed, &loaded.settings).saved());
  EXPECT_EQ(file(), wide("; mine\r\n[Quorvane]\r\nWindows=game.exe|\r\nsvWaitTime=500\r\n[Notes]\r\nx=1\r\n"))
      << "only the changed value, and still UTF-16 with its mark";
}

TEST_F(SettingsFileSafety, FilesWithoutSettingsYetAreReadAsEmpty) {
  for (const std::string bytes : {"", "\r\n\r\n", "\xEF\xBB\xBF", "[Main]\r\nLaunch=2026-12-13 08:00\r\n",
                                  "; notes first\r\n[Game:a.exe]\r\ncb0=1\r\n"}) {
    SCOPED_TRACE(bytes);
    sim::SimProfile fresh;
    fresh.setFile(Path, bytes);
    EXPECT_EQ(Load(fresh, Path).file, platform::FileState::Readable);
    EXPECT_TRUE(Save(fresh, Path, Settings{}).saved());
  }
}

// A game's rows go back into the section the load found for them, under the
// file's own spelling; a second section would lose to it at the next start.
TEST_F(SettingsFileSafety, AGamesRowsAreSavedIntoTheSectionTheLoadFound) {
  for (const std::string section : {"Game:war3%2Eexe", "game:WAR3.EXE", "Game:x%zz.exe"}) {
    SCOPED_TRACE(section);
    const std::string process = section == "Game:x%zz.exe" ? "x%zz.exe" : "war3.exe";
    sim::SimProfile fresh;
    fresh.setFile(Path, "[Quorvane]\r\nWindows=" + process + "|\r\n[" + section + "]\r\nTxtHotKey0=65\r\n");
    const Settings before = Load(fresh, Path).settings;
    ASSERT_EQ(before.games.size(), 1u);
    EXPECT_EQ(before.games[0].rows.rows[0].key.code, 65);
    Settings after = before;
    bindings::LoadKey(after.games[0].rows.rows[0].key, 66);
    ASSERT_TRUE(Save(fresh, Path, after, &before).saved());
    EXPECT_EQ(Load(fresh, Path).settings, after);
    const std::string bytes = fresh.file(Path).value();
    EXPECT_NE(bytes.find("[" + section + "]\r\nTxtHotKey0=66\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("[Game:", bytes.find("[Game:") + 1), std::string::npos) << "no second section: " << bytes;
  }
}

// "WindowsUtf8" is decoded piece by piece: one bad piece costs only itself,
// and no save writes back fewer pieces than the file held.
TEST_F(SettingsFileSafety, ABadSpellingCostsOnlyItself) {
  profile.setFile(Path, "[Quorvane]\r\nWindows=??.exe|b.exe|\r\nWindowsUtf8=%E6%B8%B8%E6%88%8F.exe|%ZZ.exe|\r\n");
  const Settings before = load().settings;
  EXPECT_EQ(before.targets, (Strings{"游戏.exe", "b.exe"}));
  Settings after = before;
  after.targets.push_back("c.exe");
  ASSERT_TRUE(Save(profile, Path, after, &before).saved());
  EXPECT_EQ(saved("WindowsUtf8"), "%E6%B8%B8%E6%88%8F.exe|%ZZ.exe|");
  EXPECT_EQ(load().settings.targets, (Strings{"游戏.exe", "b.exe", "c.exe"}));
}

// A settings file that is a symbolic link (into a synced folder) stays one:
// the copy is made beside the file it leads to and replaces that.
TEST_F(SettingsFileSafety, ALinkedFileKeepsItsLink) {
  const std::string real = "D:\\Sync\\Quorvane.ini";
  profile.links[Path] = "D:\\Sync\\Link2.ini";
  profile.links["D:\\Sync\\Link2.ini"] = real;
  profile.setFile(real, Kept);
  const Settings before = load().settings;
  ExpectKeptSettings(before);
  Settings after = before;
  after.rows.delay = 900;
  std::string replaced;
  profile.onReplace = [&](const std::string& replacement, const std::string& target) {
    replaced = replacement + " -> " + target;
  };
  ASSERT_TRUE(Save(profile, Path, after, &before).saved());
  EXPECT_EQ(replaced, real + ".tmp -> " + real);
  EXPECT_EQ(profile.links.at(Path), "D:\\Sync\\Link2.ini") << "the links stay";
  EXPECT_FALSE(profile.hasFile(Path));
  EXPECT_EQ(load().settings, after);
}

TEST_F(SettingsFileSafety, ALinkLoopIsToldAsWhatItIs) {
  profile.links[Path] = "C:\\Games\\Quorvane\\Other.ini";
  profile.links["C:\\Games\\Quorvane\\Other.ini"] = Path;
  const LoadResult r = load();
  EXPECT_EQ(r.file, platform::FileState::Unreadable);
  EXPECT_EQ(r.why, UnreadableWhy::LinkLoop);
  EXPECT_TRUE(profile.pauses.empty());
  EXPECT_EQ(Save(profile, Path, Settings{}).problem, SaveProblem::LinkLoop);
  EXPECT_TRUE(profile.fileWrites.empty());
}

// Every value a key's rule refuses is named with what stands in for it, the
// games' sections included.
TEST_F(SettingsFileSafety, RefusedValuesAreNamedWithWhatStandsInForThem) {
  profile.setFile(Path,
                  "[Quorvane]\r\nsvWaitTime=NaN\r\nMode1=3\r\nMods1=16\r\nRepeatMs=50abc\r\nToggleHotKey=16\r\n"
                  "RealScanCodes=\r\nWindows=a.exe|\r\n[Game:a.exe]\r\nMode0=9\r\n");
  const LoadResult r = load();
  Strings refused;
  for (const RefusedValue& v : r.refused)
    refused.push_back("[" + v.section + "] " + v.key + "=" + v.value + " -> " + v.usedInstead);
  EXPECT_EQ(refused, (Strings{"[Quorvane] svWaitTime=NaN -> 10", "[Quorvane] Mode1=3 -> 0", "[Quorvane] Mods1=16 -> 0",
                              "[Quorvane] RepeatMs=50abc -> 50", "[Quorvane] ToggleHotKey=16 -> 0",
                              "[Game:a.exe] Mode0=9 -> 0"}))
      << "an empty value is no refusal";
}

}  // namespace
}  // namespace quorvane::settings

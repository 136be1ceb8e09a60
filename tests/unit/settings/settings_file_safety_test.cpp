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
  EXPECT_TRUE(profile.writes.empty());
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
  // Another program opens the file without sharing halfway through the
  // first reading and lets go at the first pause.
  profile.onRead = [this](const std::string&, const std::string& key) {
    if (key == "cb0" && profile.pauses.empty()) profile.lockedFiles.insert(Path);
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
  int writesSeen = 0;
  profile.onWrite = [&](const std::string&, const std::string&) {
    ++writesSeen;
    EXPECT_EQ(file(), Kept);
  };
  int replaces = 0;
  profile.onReplace = [&](const std::string& replacement, const std::string& target) {
    ++replaces;
    EXPECT_EQ(replacement, Copy);
    EXPECT_EQ(target, Path);
    EXPECT_EQ(file(), Kept) << "up to the one step that replaces it";
  };
  EXPECT_TRUE(Save(profile, Path, after).saved());
  EXPECT_GT(writesSeen, 0);
  EXPECT_EQ(replaces, 1);
  EXPECT_EQ(load().settings, after);
  EXPECT_FALSE(profile.hasFile(Copy));
}

TEST_F(SettingsFileSafety, ASaveCutShortLeavesTheFileAsItWas) {
  profile.setFile(Path, Kept);
  Settings s = load().settings;
  s.rows.delay = 900;
  // The copy stops taking writes halfway (a full disk, a scanner grabbing it).
  profile.onWrite = [this](const std::string&, const std::string& key) {
    if (key == "TxtHotKey4") profile.lockedFiles.insert(Copy);
  };
  const SaveResult result = Save(profile, Path, s);
  EXPECT_EQ(result.problem, SaveProblem::Failed);
  EXPECT_EQ(file(), Kept);
  EXPECT_EQ(result.report["svWaitTime"], WriteOutcome::Failed)
      << "written into the copy, which never took the file's place";
  profile.lockedFiles.clear();
  profile.onWrite = nullptr;
  // A copy such a save leaves behind is no obstacle to the next one.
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
  Strings written;
  for (const auto& w : profile.writes) written.push_back(w.section + "/" + w.key + "=" + w.value);
  EXPECT_EQ(written, (Strings{"Quorvane/TxtHotKey2=81", "Main/Launch=2026-12-13 09:05"}));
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
  EXPECT_TRUE(profile.writes.empty());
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

}  // namespace
}  // namespace quorvane::settings

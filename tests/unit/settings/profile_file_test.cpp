// The profile file as the program sees it through ReadIniValue/WriteIniValue:
// the shared table of cases (also run against the system's own functions on
// Windows) and what only the simulated file can show: its bytes, its failure
// switches and hostile content.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../shared/profile_cases.h"
#include "platform/profile.h"
#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"

using quorvane::ini::ReadIniValue;
using quorvane::ini::WriteIniValue;
using quorvane::sim::SimProfile;

namespace {

using namespace std::string_literals;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

TEST(ProfileCases, SharedTableHoldsForTheSimulatedProfile) {
  for (const auto& c : quorvane::profile_cases::Cases()) {
    SCOPED_TRACE(c.name);
    SimProfile profile;
    const auto failures = quorvane::profile_cases::Run(c, profile, Path, [&](const auto& k) {
      if (k.fileExists) profile.setFile(Path, k.fileBytes);
    });
    for (const auto& f : failures) ADD_FAILURE() << f;
  }
}

// How writes change the bytes: every other byte of the file stays.
struct WriteCase {
  const char* name;
  const char* before;  // nullptr: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

TEST(SimProfileFile, WritesEditTheFileInPlace) {
  const WriteCase cases[] = {
      {"new file", nullptr, "Quorvane", "cb0", "1", "[Quorvane]\r\ncb0=1\r\n"},
      {"value replaced, spacing and neighbours kept", "; note\r\n[Quorvane]\r\nA = 1\r\nB=2\r\n", "Quorvane", "a", "77",
       "; note\r\n[Quorvane]\r\nA =77\r\nB=2\r\n"},
      {"new key after the section's last line, before the blank line", "[Quorvane]\r\nA=1\r\n\r\n[Main]\r\nS=x\r\n",
       "Quorvane", "B", "2", "[Quorvane]\r\nA=1\r\nB=2\r\n\r\n[Main]\r\nS=x\r\n"},
      {"new key in an empty section", "[Quorvane]\r\n[Main]\r\n", "Quorvane", "B", "2",
       "[Quorvane]\r\nB=2\r\n[Main]\r\n"},
      {"new section at the end, line end supplied", "[Main]\r\nS=x", "Quorvane", "cb0", "1",
       "[Main]\r\nS=x\r\n[Quorvane]\r\ncb0=1\r\n"},
      {"key without a value gets one", "[Quorvane]\r\nWindows\r\n", "Quorvane", "Windows", "a|",
       "[Quorvane]\r\nWindows=a|\r\n"},
      {"LF-only file keeps its lines", "[Quorvane]\nA=1\n", "Quorvane", "A", "2", "[Quorvane]\nA=2\n"},
      {"CR-only file keeps its lines", "[Quorvane]\rA=1\r", "Quorvane", "B", "2", "[Quorvane]\rA=1\rB=2\r\n"},
      {"the first of a duplicated key is replaced", "[Quorvane]\r\nA=1\r\nA=2\r\n", "Quorvane", "A", "3",
       "[Quorvane]\r\nA=3\r\nA=2\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimProfile profile;
    if (c.before) profile.setFile(Path, c.before);
    EXPECT_TRUE(profile.writeString(Path, c.section, c.key, c.value));
    EXPECT_EQ(profile.file(Path).value_or("<none>"), c.after);
  }
}

// Reads only the simulated file can show: sizes and bytes that depend on
// the stand-in code page. (Damaged files in general are in the shared table.)
struct ReadCase {
  const char* name;
  std::string bytes;
  const char* key;
  std::string expected;
};

TEST(SimProfileFile, ReadsAnyBytes) {
  const std::string bigLine = "Windows=" + std::string(1 << 20, 'w');
  const ReadCase cases[] = {
      {"a megabyte line is cut like any value", "[Quorvane]\r\n" + bigLine + "\r\ncb0=1\r\n", "Windows",
       std::string(254, 'w')},
      {"the line after a megabyte line", "[Quorvane]\r\n" + bigLine + "\r\ncb0=1\r\n", "cb0", "1"},
      {"a megabyte line without an equals sign", "[Quorvane]\r\n" + std::string(1 << 20, '[') + "\r\ncb0=1\r\n", "cb0",
       "1"},
      {"bytes not in the code page become U+FFFD", "[Quorvane]\r\nWindows=a\xFF\xC3.exe\r\n", "Windows",
       "a\xEF\xBF\xBD\xEF\xBF\xBD.exe"},
      {"the cut counts UTF-16 units, not bytes", "[Quorvane]\r\nWindows=" + std::string(253, 'x') + "魔兽\r\n",
       "Windows", std::string(253, 'x') + "魔"},
      {"a character past U+FFFF cut at the 254th unit becomes U+FFFD",
       "[Quorvane]\r\nWindows=" + std::string(253, 'x') + "\xF0\x9F\x8E\xAE\r\n", "Windows",
       std::string(253, 'x') + "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimProfile profile;
    profile.setFile(Path, c.bytes);
    EXPECT_EQ(ReadIniValue(profile, Path, "Quorvane", c.key), c.expected);
  }
}

TEST(SimProfileFile, NulEndsEachWrittenArgumentAsInACString) {
  SimProfile profile;
  profile.writeString(Path, "Quorvane\0x"s, "A\0b"s,
                      "1\0"
                      "2"s);
  EXPECT_EQ(profile.file(Path), "[Quorvane]\r\nA=1\r\n");
}

TEST(SimProfileFile, ReadFillsTheWholeBufferAndCountsUtf16Units) {
  SimProfile profile;
  profile.setFile(Path, "[Quorvane]\r\nA=abc\r\nC=魔兽\r\n");
  auto r = profile.getString(Path, "Quorvane", "A", 255);
  EXPECT_EQ(r.copied, 3u);
  EXPECT_EQ(r.buffer, "abc" + std::string(252, '\0'));
  r = profile.getString(Path, "Quorvane", "C", 255);
  EXPECT_EQ(r.copied, 2u);
  EXPECT_EQ(r.buffer, "魔兽" + std::string(253, '\0'));
  r = profile.getString(Path, "Quorvane", "missing", 255);
  EXPECT_EQ(r.copied, 0u);
  EXPECT_EQ(r.buffer, std::string(255, '\0'));
  EXPECT_EQ(profile.getString(Path, "Quorvane", "A", 0).copied, 0u);
}

TEST(SimProfileFile, FailureSwitchesLoseTheWriteAndKeepTheFile) {
  const std::string original = "[Quorvane]\r\ncb0=1\r\n";
  struct Switch {
    const char* name;
    void (*apply)(SimProfile&);
  };
  const Switch switches[] = {
      {"read-only file", [](SimProfile& p) { p.readOnlyFiles.insert("c:\\games\\quorvane\\QUORVANE.INI"); }},
      {"unwritable folder", [](SimProfile& p) { p.unwritableFolders.insert("C:\\Games\\Quorvane\\"); }},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    SimProfile profile;
    profile.setFile(Path, original);
    s.apply(profile);
    EXPECT_FALSE(WriteIniValue(profile, Path, "Quorvane", "cb0", "2"));
    EXPECT_FALSE(WriteIniValue(profile, Path, "Quorvane", "cb1", "2"));
    EXPECT_EQ(profile.file(Path), original);
    EXPECT_EQ(ReadIniValue(profile, Path, "Quorvane", "cb0"), "1");
  }
  SimProfile profile;
  profile.unwritableFolders.insert("C:\\Games\\Quorvane");
  EXPECT_FALSE(WriteIniValue(profile, Path, "Quorvane", "cb0", "2"));
  EXPECT_FALSE(profile.hasFile(Path)) << "a folder that cannot be written gets no new file";
  EXPECT_TRUE(WriteIniValue(profile, "C:\\Games\\Quorvane\\sub\\x.ini", "Quorvane", "cb0", "2"))
      << "only the folder itself is locked";
}

TEST(SimProfileFile, AnArgumentLongerThanTheCallTakesFailsAndChangesNothing) {
  const std::string original = "[Quorvane]\r\nWindows=kept.exe|\r\n";
  const std::string tooLong(quorvane::platform::MaxProfileTextBytes + 1, 'x');
  const std::string longest(quorvane::platform::MaxProfileTextBytes, 'w');
  const struct {
    const char* name;
    std::string section, key, value;
    bool ok;
  } cases[] = {
      {"the longest value", "Quorvane", "Windows", longest, true},
      {"a value one byte longer", "Quorvane", "Windows", tooLong, false},
      {"a value that would wrap a 16-bit length to 0", "Quorvane", "Windows", std::string(65536, 'y'), false},
      {"a long value cut by a NUL within the limit", "Quorvane", "Windows", "a|\0"s + tooLong, true},
      {"a key too long", "Quorvane", tooLong, "1", false},
      {"a section too long", tooLong, "Windows", "1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimProfile profile;
    profile.setFile(Path, original);
    EXPECT_EQ(WriteIniValue(profile, Path, c.section, c.key, c.value), c.ok);
    ASSERT_EQ(profile.writes.size(), 1u);
    EXPECT_EQ(profile.writes[0].ok, c.ok);
    if (!c.ok) EXPECT_EQ(profile.file(Path), original);
  }
  SimProfile profile;
  EXPECT_FALSE(WriteIniValue(profile, Path, "Quorvane", "Windows", tooLong));
  EXPECT_FALSE(profile.hasFile(Path)) << "no file is made for a refused write";
  EXPECT_FALSE(WriteIniValue(profile, "C:\\" + tooLong + ".ini", "Quorvane", "cb0", "1")) << "nor a path too long";
}

TEST(SimProfileFile, ALockedFileReadsAsMissing) {
  SimProfile profile;
  profile.setFile(Path, "[Quorvane]\r\ncb0=1\r\n");
  profile.lockedFiles.insert(Path);
  EXPECT_EQ(ReadIniValue(profile, Path, "Quorvane", "cb0"), "");
}

// The whole-file calls under each failure switch: what a look finds, and
// whether the file can be copied out and replaced.
TEST(SimProfileFile, WholeFileCallsFollowTheSwitches) {
  using quorvane::platform::FileError;
  using quorvane::platform::FileState;
  const std::string Copy = Path + ".tmp";
  const struct {
    const char* name;
    std::function<void(SimProfile&)> set;
    FileState state;
    bool readOnly;
    FileError copyOut, replace;
  } cases[] = {
      {"a plain file", [](SimProfile&) {}, FileState::Readable, false, FileError::None, FileError::None},
      {"no file", [](SimProfile& p) { p.removeFile(Path); }, FileState::Missing, false, FileError::NotFound,
       FileError::None},
      {"a read-only file", [](SimProfile& p) { p.readOnlyFiles.insert(Path); }, FileState::Readable, true,
       FileError::None, FileError::AccessDenied},
      {"a held file", [](SimProfile& p) { p.lockedFiles.insert(Path); }, FileState::Unreadable, false, FileError::InUse,
       FileError::InUse},
      {"a folder",
       [](SimProfile& p) {
         p.removeFile(Path);
         p.folders.insert(Path);
       },
       FileState::Folder, false, FileError::AccessDenied, FileError::AccessDenied},
      {"a folder that may not be written", [](SimProfile& p) { p.unwritableFolders.insert(p.folder); },
       FileState::Readable, false, FileError::AccessDenied, FileError::AccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimProfile profile;
    profile.setFile(Path, "[Quorvane]\r\ncb0=1\r\n");
    c.set(profile);
    const auto before = profile.file(Path);
    const quorvane::platform::FileLook look = profile.lookAtFile(Path);
    EXPECT_EQ(look.state, c.state);
    EXPECT_EQ(look.readOnly, c.readOnly);
    EXPECT_EQ(profile.copyFile(Path, Copy), c.copyOut);
    // A replacement made where it may be.
    profile.unwritableFolders.erase(profile.folder);
    profile.removeFile(Copy);
    profile.readOnlyFiles.erase(Copy);
    ASSERT_TRUE(WriteIniValue(profile, Copy, "Quorvane", "cb0", "2"));
    c.set(profile);
    if (c.state == FileState::Missing) profile.removeFile(Path);
    EXPECT_EQ(profile.replaceFile(Copy, Path), c.replace);
    if (c.replace == FileError::None) {
      EXPECT_EQ(ReadIniValue(profile, Path, "Quorvane", "cb0"), "2");
      EXPECT_FALSE(profile.hasFile(Copy));
    } else {
      EXPECT_EQ(profile.file(Path), before) << "left as it was";
    }
  }
}

TEST(SimProfileFile, TheWesternCodePageKeepsWhatItHoldsAndMarksTheRest) {
  SimProfile profile;
  profile.codePage = SimProfile::CodePage::Western;
  WriteIniValue(profile, Path, "Quorvane", "Windows", "Café.exe|游戏.exe|");
  EXPECT_EQ(profile.file(Path), "[Quorvane]\r\nWindows=Caf\xE9.exe|??.exe|\r\n");
  EXPECT_EQ(ReadIniValue(profile, Path, "Quorvane", "Windows"), "Café.exe|??.exe|");
}

TEST(SimProfileFile, PathsIgnoreCase) {
  SimProfile profile;
  WriteIniValue(profile, Path, "Quorvane", "cb0", "1");
  EXPECT_EQ(ReadIniValue(profile, "c:\\GAMES\\quorvane\\quorvane.INI", "Quorvane", "cb0"), "1");
}

}  // namespace

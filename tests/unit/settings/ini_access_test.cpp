// The three primitives over the settings file: the executable's folder, one
// read and one write, against a profile that returns exactly what a test
// puts in (as the system's call would leave its buffer).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/ini_read.h"

namespace ini = quorvane::ini;
using quorvane::platform::ProfileRead;

namespace {

using namespace std::string_literals;

class ScriptedProfile : public quorvane::platform::Profile {
 public:
  std::string exeFolder() override { return folder; }
  ProfileRead getString(const std::string& file, const std::string& section, const std::string& key,
                        std::uint32_t bufferSize) override {
    calls.push_back({file, section, key, bufferSize});
    return answer;
  }
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    written.push_back({file, section, key, value});
    return writeResult;
  }
  // The file as a whole is not what these tests are about.
  bool deleteSection(const std::string&, const std::string&) override { return false; }
  std::vector<std::string> sectionNames(const std::string&) override { return {}; }
  quorvane::platform::FileLook lookAtFile(const std::string&) override { return {}; }
  quorvane::platform::FileError copyFile(const std::string&, const std::string&) override {
    return quorvane::platform::FileError::Other;
  }
  quorvane::platform::FileError replaceFile(const std::string&, const std::string&) override {
    return quorvane::platform::FileError::Other;
  }
  void deleteFile(const std::string&) override {}
  void pause(std::uint32_t) override {}
  quorvane::platform::FileBytes readFile(const std::string&) override {
    return {quorvane::platform::FileError::Other, {}};
  }
  quorvane::platform::FileError writeFile(const std::string&, std::string_view) override {
    return quorvane::platform::FileError::Other;
  }
  std::string toAnsi(std::string_view text) override { return std::string(text); }
  std::string fromAnsi(std::string_view bytes) override { return std::string(bytes); }
  quorvane::platform::FinalPath finalPath(const std::string& path) override { return {{}, path}; }
  struct Call {
    std::string file, section, key;
    std::uint32_t size;
  };
  std::string folder;
  ProfileRead answer;
  std::vector<Call> calls;
  std::vector<std::vector<std::string>> written;
  bool writeResult = true;
};

TEST(IniAccess, AppFolderEndsInExactlyOneBackslash) {
  const struct {
    const char* reported;
    const char* folder;
  } cases[] = {
      {"C:\\Games\\Quorvane", "C:\\Games\\Quorvane\\"}, {"C:\\", "C:\\"}, {"D:\\游戏", "D:\\游戏\\"},
      {"\\\\server\\share", "\\\\server\\share\\"},     {"", "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    ScriptedProfile p;
    p.folder = c.reported;
    EXPECT_EQ(ini::AppFolder(p), c.folder);
    EXPECT_EQ(ini::IniPathFor(p), std::string(c.folder) + "Quorvane.ini");
  }
}

TEST(IniAccess, ReadAsksForOneValueWithA255UnitBuffer) {
  ScriptedProfile p;
  p.answer = {"250" + std::string(252, '\0'), 3};
  EXPECT_EQ(ini::ReadIniValue(p, "C:\\q.ini", "Quorvane", "svWaitTime"), "250");
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0].file, "C:\\q.ini");
  EXPECT_EQ(p.calls[0].section, "Quorvane");
  EXPECT_EQ(p.calls[0].key, "svWaitTime");
  EXPECT_EQ(p.calls[0].size, 255u);
}

// What the call left, and what ReadIniValue makes of it.
TEST(IniAccess, ReadKeepsTheCountedPartAndDropsNuls) {
  const struct {
    const char* name;
    ProfileRead left;
    std::string value;
  } cases[] = {
      {"nothing found", {std::string(255, '\0'), 0}, ""},
      {"plain value", {"war3.exe|" + std::string(246, '\0'), 9}, "war3.exe|"},
      {"blanks are kept", {"  12 " + std::string(250, '\0'), 5}, "  12 "},
      {"Chinese text, counted in UTF-16 units", {"魔兽.exe" + std::string(249, '\0'), 6}, "魔兽.exe"},
      // As the ANSI calls counted: bytes of a double-byte code page, past the text.
      {"a count past the text's units", {"魔兽.exe" + std::string(247, '\0'), 8}, "魔兽.exe"},
      {"half a character past U+FFFF, cut by the buffer",
       {"ab\xEF\xBF\xBD" + std::string(252, '\0'), 3},
       "ab\xEF\xBF\xBD"},
      {"only the counted characters", {"abcdef"s, 3}, "abc"},
      {"a character outside the BMP counts two", {"\xF0\x9F\x8E\xAEx"s, 2}, "\xF0\x9F\x8E\xAE"},
      {"NULs inside the value removed", {"1\0\0002\0\0"s, 4}, "12"},
      {"a failed call that left text but no count", {"x\0y"s, 0}, "xy"},
      {"a count past the buffer", {"ab"s, 200}, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedProfile p;
    p.answer = c.left;
    EXPECT_EQ(ini::ReadIniValue(p, "f", "s", "k"), c.value);
  }
}

TEST(IniAccess, WriteIsOneCallWithTheArgumentsAsGiven) {
  ScriptedProfile p;
  EXPECT_TRUE(ini::WriteIniValue(p, "C:\\q.ini", "Quorvane", "Windows", " a|b| "));
  p.writeResult = false;
  EXPECT_FALSE(ini::WriteIniValue(p, "C:\\q.ini", "Main", "k", ""));
  const std::vector<std::vector<std::string>> expected = {{"C:\\q.ini", "Quorvane", "Windows", " a|b| "},
                                                          {"C:\\q.ini", "Main", "k", ""}};
  EXPECT_EQ(p.written, expected);
}

TEST(IniAccess, WholeValueReadGrowsPastTheCut) {
  quorvane::sim::SimProfile p;
  const std::string path = "C:\\q.ini";
  for (std::size_t length : {std::size_t{0}, std::size_t{253}, std::size_t{254}, std::size_t{255}, std::size_t{1000},
                             std::size_t{5000}, quorvane::platform::MaxProfileTextBytes}) {
    SCOPED_TRACE(length);
    const std::string value(length, 'w');
    p.writeString(path, "Quorvane", "Windows", value);
    EXPECT_EQ(ini::ReadWholeIniValue(p, path, "Quorvane", "Windows"), value);
  }
  // Longer than any write can make it: a file edited by hand.
  const std::string huge(ini::WholeValueLimit + 10, 'h');
  p.setFile(path, "[Quorvane]\r\nWindows=" + huge + "\r\n");
  EXPECT_EQ(ini::ReadWholeIniValue(p, path, "Quorvane", "Windows").size(), ini::WholeValueLimit - 1)
      << "the buffer stops growing at its limit";
}

}  // namespace

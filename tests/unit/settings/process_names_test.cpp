// Process names the file's code page cannot hold: kept beside the list in a
// form of ASCII alone, given back to the entries the code page spoiled, and
// a file without that form loaded exactly as before.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/process_names.h"
#include "settings/settings.h"

namespace quorvane::settings {
namespace {

using Strings = std::vector<std::string>;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.ini";

TEST(ProcessNames, EncodedNamesAreAsciiAndComeBackWhole) {
  const struct {
    const char* name;
    const char* encoded;
  } cases[] = {
      {"war3.exe", "war3.exe"},      {"Dota 2.exe", "Dota 2.exe"},  {"游戏probe.exe", "%E6%B8%B8%E6%88%8Fprobe.exe"},
      {"Café.exe", "Caf%C3%A9.exe"}, {"100%.exe", "100%25.exe"},    {"a|b[c].exe", "a%7Cb%5Bc%5D.exe"},
      {" lead.exe", "%20lead.exe"},  {"😀.exe", "%F0%9F%98%80.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeName(c.name), c.encoded);
    EXPECT_EQ(DecodeName(c.encoded), c.name);
  }
  for (const char* broken : {"50%", "%4", "%G1.exe", "%FF.exe", "%E6%B8.exe"}) {
    SCOPED_TRACE(broken);
    EXPECT_EQ(DecodeName(broken), std::nullopt);
  }
}

TEST(ProcessNames, SpoiledEntriesTakeBackTheirTrueNames) {
  const struct {
    const char* name;
    Strings stored;  // the list as "Windows" gives it
    Strings spellings;
    Strings expected;
  } cases[] = {
      {"one name", {"??probe.exe", "war3.exe"}, {"游戏probe.exe"}, {"游戏probe.exe", "war3.exe"}},
      {"two names of one pattern, in order",
       {"??probe.exe", "??probe.exe"},
       {"游戏probe.exe", "测试probe.exe"},
       {"游戏probe.exe", "测试probe.exe"}},
      {"a name the code page kept", {"Café.exe"}, {"Café.exe"}, {"Café.exe"}},
      {"a look-alike the code page chose", {"Strasse.exe"}, {"Straße.exe"}, {"Strasse.exe"}},
      {"one character past U+FFFF is two in the file", {"??.exe"}, {"😀.exe"}, {"😀.exe"}},
      {"an entry an older copy added stays",
       {"new.exe", "??probe.exe"},
       {"游戏probe.exe"},
       {"new.exe", "游戏probe.exe"}},
      {"an entry an older copy removed takes nothing", {"war3.exe"}, {"游戏probe.exe"}, {"war3.exe"}},
      {"ASCII must agree", {"??probe.exe"}, {"游戏test.exe"}, {"??probe.exe"}},
      {"the length must agree", {"???probe.exe"}, {"游戏probe.exe"}, {"???probe.exe"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Strings targets = c.stored;
    RestoreSpellings(targets, c.spellings);
    EXPECT_EQ(targets, c.expected);
  }
}

TEST(ProcessNames, GameSectionsAreNamedByTheEncodedName) {
  EXPECT_EQ(GameSection("war3.exe"), "Game:war3.exe");
  EXPECT_EQ(GameSection("游戏.exe"), "Game:%E6%B8%B8%E6%88%8F.exe");
  EXPECT_EQ(GameOfSection("game:war3.exe"), "war3.exe");
  EXPECT_EQ(GameOfSection("Game:%E6%B8%B8%E6%88%8F.exe"), "游戏.exe");
  EXPECT_EQ(GameOfSection("Game:50%.exe"), "50%.exe") << "a hand-written name that does not decode stands as it is";
  EXPECT_EQ(GameOfSection("Game:"), std::nullopt);
  EXPECT_EQ(GameOfSection("Quorvane"), std::nullopt);
}

// The settings file on a Western code page, where "游戏probe.exe" would be
// saved as "??probe.exe" and then also stand for "测试probe.exe".
class NamesBeyondTheCodePage : public ::testing::Test {
 protected:
  NamesBeyondTheCodePage() { profile.codePage = sim::SimProfile::CodePage::Western; }
  std::string saved(const std::string& key) { return ini::ReadIniValue(profile, Path, "Quorvane", key); }
  sim::SimProfile profile;
};

TEST_F(NamesBeyondTheCodePage, ANameTheCodePageLacksComesBackTrue) {
  Settings s;
  s.targets = {"游戏probe.exe", "war3.exe", "Café.exe"};
  ASSERT_TRUE(Save(profile, Path, s).saved());
  EXPECT_EQ(saved("Windows"), "??probe.exe|war3.exe|Café.exe|") << "as older copies read it";
  EXPECT_EQ(saved("WindowsUtf8"), "%E6%B8%B8%E6%88%8Fprobe.exe|Caf%C3%A9.exe|");
  EXPECT_NE(profile.file(Path)->find("Windows=??probe.exe|war3.exe|Caf\xE9.exe|\r\n"), std::string::npos)
      << "the file stays in its code page";
  EXPECT_EQ(Load(profile, Path).settings.targets, s.targets);
}

TEST_F(NamesBeyondTheCodePage, FilesWithoutTheKeyOrWithABrokenOneLoadAsBefore) {
  for (const char* spellings : {"", "WindowsUtf8=\r\n", "WindowsUtf8=%E6%B8probe.exe|\r\n", "WindowsUtf8=%%|\r\n"}) {
    SCOPED_TRACE(spellings);
    profile.setFile(Path, std::string("[Quorvane]\r\nWindows=??probe.exe|war3.exe|\r\n") + spellings);
    EXPECT_EQ(Load(profile, Path).settings.targets, (Strings{"??probe.exe", "war3.exe"}));
  }
}

}  // namespace
}  // namespace quorvane::settings

// Trimming, case-blind comparison and hexadecimal digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "text/case_fold.h"
#include "text/hex.h"
#include "text/trim.h"

namespace quorvane::text {
namespace {

using namespace std::string_literals;

TEST(Trim, CutsOnlyTheNamedBlanksAtBothEnds) {
  const struct {
    const char* name;
    std::string text;
    std::string spaces;   // TrimSpaces
    std::string profile;  // Trim with the profile functions' blanks
  } cases[] = {
      {"empty", "", "", ""},
      {"only spaces", "   ", "", ""},
      {"spaces at both ends", "  C:\\a.exe   ", "C:\\a.exe", "C:\\a.exe"},
      {"inner spaces kept", " a b ", "a b", "a b"},
      {"tab, vertical tab, form feed", "\t\v\fa\f\v\t", "\t\v\fa\f\v\t", "a"},
      {"mixed", " \ta \t", "\ta \t", "a"},
      {"line ends are not blanks", "\r\na\r\n", "\r\na\r\n", "\r\na\r\n"},
      {"NUL is not a blank", " \0a "s, "\0a"s, "\0a"s},
      {"Chinese with a full-width space", " 魔兽　", "魔兽　", "魔兽　"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrimSpaces(c.text), c.spaces);
    EXPECT_EQ(Trim(c.text, ProfileBlanks), c.profile);
  }
}

TEST(FoldCase, LowersTheLettersWindowsFoldsInFileNames) {
  const struct {
    const char* name;
    std::string text;
    std::string folded;
  } cases[] = {
      {"ASCII", "GAME.Exe", "game.exe"},
      {"digits and signs unchanged", "@[`{09_-", "@[`{09_-"},
      {"Latin-1 capitals", "ÀÉÖØÞ", "àéöøþ"},
      {"multiplication sign is not a letter", "×", "×"},
      {"sharp s and small letters stay", "ßàÿ", "ßàÿ"},
      {"Latin Extended-A pairs", "ĀĆĲĶ", "āćĳķ"},
      {"dotted capital I", "İ", "i"},
      {"odd-numbered capitals Ĺ..Ň", "ĹĽŇ", "ĺľň"},
      {"Ŋ..Ŷ pairs", "ŊŒŶ", "ŋœŷ"},
      {"capital Y with diaeresis", "Ÿ", "ÿ"},
      {"Ź..Ž", "ŹŻŽ", "źżž"},
      {"Greek capitals, final sigma gap", "ΑΩΫ", "αωϋ"},
      {"Cyrillic Ѐ..Џ", "ЀЁЏ", "ѐёџ"},
      {"Cyrillic А..Я", "ИГРА", "игра"},
      {"full-width Latin", "ＡＺ", "ａｚ"},
      {"Chinese has no case", "游戏.EXE", "游戏.exe"},
      {"stray bytes kept exactly", "\xFF\xC3GAME\xE9\xAD", "\xFF\xC3game\xE9\xAD"},
      {"surrogate bytes kept exactly", "\xED\xA0\x80X", "\xED\xA0\x80x"},
      {"emoji unchanged", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FoldCase(c.text), c.folded);
    EXPECT_EQ(FoldCase(c.folded), c.folded) << "folding twice changes nothing";
  }
}

TEST(AsciiNoCase, ComparesOnlyAsciiLettersBlindly) {
  const struct {
    std::string a, b;
    bool equal;
  } cases[] = {
      {"Quorvane", "QUORVANE", true},
      {"delayBox", "DELAYBOX", true},
      {"", "", true},
      {"a", "ab", false},
      {"Ä", "ä", false},
      {"[", "{", false},
      {"@", "`", false},
      {"a\0"s, "A\0"s, true},
      {"a\0"s, "a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.a + " / " + c.b);
    EXPECT_EQ(EqualAsciiNoCase(c.a, c.b), c.equal);
    EXPECT_EQ(EqualAsciiNoCase(c.b, c.a), c.equal);
    // Equal texts are ordered neither way; unequal ones exactly one way.
    EXPECT_EQ(!LessAsciiNoCase(c.a, c.b) && !LessAsciiNoCase(c.b, c.a), c.equal);
  }
}

TEST(AsciiNoCase, OrdersASetOfPathsAsOneKeyPerSpelling) {
  struct Less {
    bool operator()(const std::string& a, const std::string& b) const { return LessAsciiNoCase(a, b); }
  };
  const std::set<std::string, Less> paths = {"C:\\Games\\q.ini", "c:\\games\\Q.INI", "C:\\Games\\r.ini", "_"};
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_EQ(*paths.begin(), "_") << "letters compare lowered, so '_' comes before them";
}

TEST(UpperHex, DigitsWithoutLeadingZeros) {
  const struct {
    std::uint32_t value;
    const char* digits;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {0xA, "A"},
      {0x20B, "20B"},
      {0x10000, "10000"},
      {0x7FFFFFFF, "7FFFFFFF"},
      {0xFFFFFFFF, "FFFFFFFF"},
      {static_cast<std::uint32_t>(std::int32_t{-2}), "FFFFFFFE"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperHex(c.value), c.digits);
}

}  // namespace
}  // namespace quorvane::text

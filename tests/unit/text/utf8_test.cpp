// Walking UTF-8 by character: what counts as one character, and how texts
// are counted and cut, above all when the bytes are damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace quorvane::text {

void PrintTo(const Decoded& d, std::ostream* os) {
  *os << "{U+" << std::hex << static_cast<std::uint32_t>(d.codePoint) << std::dec << ", " << d.length << ", "
      << (d.valid ? "valid" : "stray") << "}";
}

namespace {

using namespace std::string_literals;

// How a byte sequence reads as characters: each entry is {code point,
// length, valid} in order. Invalid bytes read one at a time, as themselves.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<Decoded> chars;
};

std::vector<Decoded> DecodeAll(std::string_view bytes) {
  std::vector<Decoded> out;
  for (std::size_t pos = 0; pos < bytes.size(); pos += out.back().length) out.push_back(DecodeAt(bytes, pos));
  return out;
}

TEST(Utf8Decode, ReadsCharactersAndStrayBytes) {
  const DecodeCase cases[] = {
      {"ASCII and NUL", "a\0"s, {{'a', 1, true}, {0, 1, true}}},
      {"two bytes, smallest and largest", "\xC2\x80\xDF\xBF", {{0x80, 2, true}, {0x7FF, 2, true}}},
      {"three bytes: Chinese", "魔", {{0x9B54, 3, true}}},
      {"three bytes, smallest and largest", "\xE0\xA0\x80\xEF\xBF\xBF", {{0x800, 3, true}, {0xFFFF, 3, true}}},
      {"four bytes: emoji", "\xF0\x9F\x8E\xAE", {{0x1F3AE, 4, true}}},
      {"four bytes, smallest and largest",
       "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {{0x10000, 4, true}, {0x10FFFF, 4, true}}},
      {"stray continuation byte", "\x80x", {{0x80, 1, false}, {'x', 1, true}}},
      {"two continuation bytes", "\xBF\x80", {{0xBF, 1, false}, {0x80, 1, false}}},
      {"overlong two bytes (C0, C1)",
       "\xC0\xAF\xC1\xBF",
       {{0xC0, 1, false}, {0xAF, 1, false}, {0xC1, 1, false}, {0xBF, 1, false}}},
      {"overlong three bytes", "\xE0\x80\xAF", {{0xE0, 1, false}, {0x80, 1, false}, {0xAF, 1, false}}},
      {"overlong four bytes",
       "\xF0\x8F\xBF\xBF",
       {{0xF0, 1, false}, {0x8F, 1, false}, {0xBF, 1, false}, {0xBF, 1, false}}},
      {"surrogate D800", "\xED\xA0\x80", {{0xED, 1, false}, {0xA0, 1, false}, {0x80, 1, false}}},
      {"surrogate DFFF", "\xED\xBF\xBF", {{0xED, 1, false}, {0xBF, 1, false}, {0xBF, 1, false}}},
      {"just below the surrogates", "\xED\x9F\xBF", {{0xD7FF, 3, true}}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {{0xF4, 1, false}, {0x90, 1, false}, {0x80, 1, false}, {0x80, 1, false}}},
      {"lead bytes F5..FF",
       "\xF5\xF8\xFE\xFF",
       {{0xF5, 1, false}, {0xF8, 1, false}, {0xFE, 1, false}, {0xFF, 1, false}}},
      {"two-byte sequence cut at the end", "a\xC3", {{'a', 1, true}, {0xC3, 1, false}}},
      {"three-byte sequence cut at the end", "\xE9\xAD", {{0xE9, 1, false}, {0xAD, 1, false}}},
      {"four-byte sequence cut at the end", "\xF0\x9F\x8E", {{0xF0, 1, false}, {0x9F, 1, false}, {0x8E, 1, false}}},
      {"sequence broken by ASCII", "\xE9\xADx", {{0xE9, 1, false}, {0xAD, 1, false}, {'x', 1, true}}},
      {"sequence broken by a new lead", "\xE9\xC3\xA9", {{0xE9, 1, false}, {0xE9, 2, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeAll(c.bytes), c.chars);
  }
}

TEST(Utf8Decode, PastTheEndTakesNothing) {
  EXPECT_EQ(DecodeAt("ab", 2).length, 0u);
  EXPECT_EQ(DecodeAt("", 0).length, 0u);
}

TEST(Utf8Encode, RoundTripsEveryLengthAndReplacesNonCharacters) {
  const struct {
    char32_t codePoint;
    std::string bytes;
  } cases[] = {
      {0, "\0"s},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.codePoint));
    std::string out;
    AppendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.bytes);
    EXPECT_TRUE(IsValidUtf8(out));
  }
}

// Validity and repair go together: the repaired text is the text itself
// exactly when it was valid, and every stray byte becomes one U+FFFD.
TEST(Utf8Repair, ReplacesEachByteOfABrokenSequence) {
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string bytes;
    std::string repaired;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII with NUL", "a\0b"s, "a\0b"s},
      {"Chinese and emoji", "魔兽\xF0\x9F\x8E\xAE", "魔兽\xF0\x9F\x8E\xAE"},
      {"a replacement character already there", R, R},
      {"stray continuation", "a\x80z", "a" + R + "z"},
      {"cut three-byte sequence", "\xE9\xAD", R + R},
      {"surrogate", "\xED\xA0\x80", R + R + R},
      {"overlong slash", "\xC0\xAF", R + R},
      {"byte FF between characters", "魔\xFF兽", "魔" + R + "兽"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToValidUtf8(c.bytes), c.repaired);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.repaired == c.bytes);
    EXPECT_TRUE(IsValidUtf8(ToValidUtf8(c.bytes)));
  }
}

struct CountCase {
  const char* name;
  std::string text;
  std::size_t chars;
  std::size_t utf16;
};

TEST(Utf8Count, CharactersAndUtf16Units) {
  const CountCase cases[] = {
      {"empty", "", 0, 0},
      {"ASCII", "game.exe", 8, 8},
      {"Chinese", "魔兽争霸.exe", 8, 8},
      {"emoji is two UTF-16 units", "a\xF0\x9F\x8E\xAE", 2, 3},
      {"largest character", "\xF4\x8F\xBF\xBF", 1, 2},
      {"each stray byte is one", "\x80\xBF", 2, 2},
      {"cut sequence is one per byte", "\xF0\x9F\x8E", 3, 3},
      {"surrogate bytes are one each", "\xED\xA0\x80", 3, 3},
      {"byte past U+10FFFF lead", "\xF4\x90\x80\x80", 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountChars(c.text), c.chars);
    EXPECT_EQ(Utf16Length(c.text), c.utf16);
  }
}

TEST(Utf8Cut, FirstCharactersNeverSplitASequence) {
  const struct {
    const char* name;
    std::string text;
    std::size_t count;
    std::string expected;
  } cases[] = {
      {"shorter than the count", "ab", 5, "ab"},
      {"zero", "ab", 0, ""},
      {"ASCII", "abcdef", 3, "abc"},
      {"Chinese", "魔兽争霸", 2, "魔兽"},
      {"emoji whole", "\xF0\x9F\x8E\xAEx", 1, "\xF0\x9F\x8E\xAE"},
      {"stray bytes one at a time", "\xFF\xC3game", 2, "\xFF\xC3"},
      {"cut sequence before a character", "\xE9\xAD魔", 3, "\xE9\xAD魔"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstChars(c.text, c.count), c.expected);
  }
}

TEST(Utf8Cut, FirstUtf16UnitsKeepsASurrogatePairWhole) {
  const struct {
    const char* name;
    std::string text;
    std::size_t units;
    std::string expected;
  } cases[] = {
      {"shorter than the count", "ab", 200, "ab"},
      {"zero", "ab", 0, ""},
      {"ASCII", "abcdef", 3, "abc"},
      {"Chinese is one unit each", "魔兽.exe", 3, "魔兽."},
      {"emoji is two units", "\xF0\x9F\x8E\xAEx", 2, "\xF0\x9F\x8E\xAE"},
      {"limit inside the pair keeps it", "\xF0\x9F\x8E\xAEx", 1, "\xF0\x9F\x8E\xAE"},
      {"after the pair", "\xF0\x9F\x8E\xAExy", 3, "\xF0\x9F\x8E\xAEx"},
      {"stray bytes one unit each", "\xE9\xADxy", 3, "\xE9\xADx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstUtf16Units(c.text, c.units), c.expected);
  }
}

}  // namespace
}  // namespace quorvane::text

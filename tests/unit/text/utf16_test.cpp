// UTF-8 to UTF-16 and back without the system: characters past U+FFFF as
// surrogate pairs, damaged text of either kind as U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace quorvane::text {
namespace {

using namespace std::string_literals;

struct ConversionCase {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf16, ConvertsBothWays) {
  const ConversionCase cases[] = {
      {"empty", "", u""},
      {"ASCII with a NUL inside", "a\0b"s, u"a\0b"s},
      {"two-byte and three-byte characters", "\xC3\xA9魔兽", u"\u00E9\u9B54\u517D"},
      {"Cyrillic and Hangul", "Привет 한국", u"Привет 한국"},
      {"past U+FFFF: a surrogate pair", "\xF0\x9F\x8E\xAE", u"\xD83C\xDFAE"},
      {"the last code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"just below the surrogates", "\xED\x9F\xBF", u"\xD7FF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(FromUtf16(c.utf16), c.utf8);
  }
}

TEST(Utf16, DamagedTextBecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::string utf8;
    std::u16string utf16;
  } toUtf16[] = {
      {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"each byte of a cut sequence", "\xE9\xAD", u"\uFFFD\uFFFD"},
      {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : toUtf16) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
  }
  const struct {
    const char* name;
    std::u16string utf16;
    std::string utf8;
  } fromUtf16[] = {
      {"a high surrogate at the end, as a cut leaves it", u"ab\xD83C", "ab" + fffd},
      {"a high surrogate before a plain unit", u"\xD83Cx", fffd + "x"},
      {"a low surrogate alone", u"\xDFAEx", fffd + "x"},
      {"two high surrogates, then a pair", u"\xD83C\xD83C\xDFAE", fffd + "\xF0\x9F\x8E\xAE"},
  };
  for (const auto& c : fromUtf16) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FromUtf16(c.utf16), c.utf8);
  }
}

}  // namespace
}  // namespace quorvane::text

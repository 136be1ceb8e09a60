// The numbers of the settings file: which texts count as numbers, how they
// round, and which ranges they must fit.
#include <gtest/gtest.h>

#include <optional>

#include "settings/ini_file.h"

using quorvane::ini::IsNumeric;
using quorvane::ini::ToInt16;
using quorvane::ini::ToInt32;

namespace {

struct NumberCase {
  const char* text;
  std::optional<std::int32_t> as32;
  std::optional<std::int16_t> as16;
};

constexpr std::nullopt_t No = std::nullopt;

TEST(SettingsNumbers, ConvertsDecimalTextRoundingHalvesToEven) {
  const NumberCase cases[] = {
      {"0", 0, 0},
      {"10", 10, 10},
      {"-1", -1, -1},
      {"+7", 7, 7},
      {"007", 7, 7},
      {"1.4", 1, 1},
      {"1.5", 2, 2},
      {"2.5", 2, 2},
      {"12.5", 12, 12},
      {"13.5", 14, 14},
      {"-2.5", -2, -2},
      {"-0.5", 0, 0},
      {"0.5000000000000000000001", 1, 1},  // exact decimal, not a double
      {"4.", 4, 4},
      {".5", 0, 0},
      {"  12", 12, 12},
      {"12\t ", 12, 12},
      {"32767", 32767, 32767},
      {"32767.5", 32768, No},
      {"-32768", -32768, -32768},
      {"-32768.5", -32768, -32768},
      {"-40000", -40000, No},
      {"65536", 65536, No},
      {"131072", 131072, No},
      {"2147483647", 2147483647, No},
      {"2147483647.5", No, No},
      {"-2147483648", -2147483647 - 1, No},
      {"-2147483649", No, No},
      {"99999999999", No, No},
      {"99999999999999999999999999999999999999", No, No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(IsNumeric(c.text));
    EXPECT_EQ(ToInt32(c.text), c.as32);
    EXPECT_EQ(ToInt16(c.text), c.as16);
  }
}

TEST(SettingsNumbers, RejectsEverythingButPlainDecimals) {
  const char* const notNumbers[] = {
      "",   " ",   "-",   "+",   ".",     "-.",  "1e3", "1.5e3",  "1e400", "0x10", "&H10", "1,000", "1 000",
      "$5", "(5)", "--1", "+-1", "1.2.3", "12a", "a12", "无操作", "１２",  "inf",  "nan",  "1\n",   "1\r",
  };
  for (const char* text : notNumbers) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IsNumeric(text));
    EXPECT_EQ(ToInt32(text), std::nullopt);
    EXPECT_EQ(ToInt16(text), std::nullopt);
  }
  EXPECT_FALSE(IsNumeric(std::string_view("1\0", 2))) << "a NUL is no digit";
}

}  // namespace

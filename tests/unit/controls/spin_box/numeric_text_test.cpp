// Reading numbers from typed text, rounding, and the numeric picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "controls/numeric_text.h"

namespace quorvane::controls {
namespace {

TEST(SpinNumericText, ReadNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"15", 15},    {"  15  ", 15}, {"1,234", 1},  {"  12 5", 125},    {"1\t2\n3", 123}, {"abc", 0},
      {"", 0},       {"12abc", 12},  {"-7", -7},    {"+7", 7},          {"- 7", -7},      {"--7", 0},
      {".5", 0.5},   {"5.", 5},      {".", 0},      {"1.2.3", 1.2},     {"1.5E1", 15},    {"1.5e+1", 15},
      {"2D2", 200},  {"2d-2", 0.02}, {"3E", 3},     {"3E+", 3},         {"3Ex", 3},       {"1 E 2", 100},
      {"&H1F", 31},  {"&hff", 255},  {"&O17", 15},  {"&o8", 0},         {"&HG", 0},       {"&", 0},
      {"&X12", 0},   {"-&H10", 0},   {"1E-999", 0}, {"0.0001E-400", 0}, {"0E999", 0},     {"1e308", 1e308},
      {"00012", 12}, {"１２", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const auto v = ReadNumber(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_DOUBLE_EQ(*v, c.value);
  }
}

TEST(SpinNumericText, ReadNumberBeyondADoubleFails) {
  for (const char* text : {"1E999", "-1E999", "1e309", "99999999999999999999e300", "1D400"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadNumber(text).has_value());
  }
  const std::string hugeHex = "&H" + std::string(300, 'F');
  EXPECT_FALSE(ReadNumber(hugeHex).has_value());
}

TEST(SpinNumericText, RoundHalfEven) {
  struct Case {
    double value;
    int places;
    double rounded;
  };
  const Case cases[] = {
      {2.5, 0, 2},     {3.5, 0, 4},    {-2.5, 0, -2},  {-3.5, 0, -4},          {0.25, 1, 0.2},
      {0.75, 1, 0.8},  {0.35, 1, 0.4}, {1.25, 1, 1.2}, {2.675, 2, 2.68},       {0.5, 0, 0},
      {1.5, 0, 2},     {9.95, 1, 10},  {0.04, 1, 0},   {123.456, 10, 123.456}, {7.5, -2, 8},
      {1e20, 3, 1e20}, {0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.places), c.rounded);
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""), 1)));
  EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity(), 1), std::numeric_limits<double>::infinity());
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.1 + 0.2, 20), 0.1 + 0.2) << "nothing to round that far out";
}

TEST(SpinNumericText, FormatNumberThroughAPicture) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
  };
  const Case cases[] = {
      {2, "0.0", "2.0"},
      {12.34, "0.0", "12.3"},
      {15, "0", "15"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.05, "0.0", "0.1"},
      {2.675, "0.00", "2.68"},
      {0, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},
      {0.5, "#.#", ".5"},
      {0, "#", ""},
      {5, "00", "05"},
      {5, "0#", "05"},
      {5, "#0#", "05"},
      {12345, "00", "12345"},
      {1234567, "#,##0", "1,234,567"},
      {123, "#,##0", "123"},
      {1234.5, "#,##0.00", "1,234.50"},
      {1234, "0,", "1234,"},
      {1234, ",0", ",1234"},
      {2, "0.##", "2."},
      {2.5, "0.##", "2.5"},
      {2.5, "0.0#", "2.5"},
      {2.456, "0.0#", "2.46"},
      {15, "0 ms", "15 ms"},
      {15, "[0]", "[15]"},
      {15, "0.0.0", "15.0.0"},
      {15, "abc", "abc15"},
      {0.25, ".00", ".25"},
      {12.5, ".0", "12.5"},
      {1e20, "0", "100000000000000000000"},
      {9.99, "0.0", "10.0"},
      {2.5, "", "2.5"},
      {3, "", "3"},
      {1e20, "", "1E+20"},
      {0.1 + 0.2, "", "0.3"},
      {-0.0, "", "0"},
      {1e-5, "", "1E-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " through \"" + c.picture + "\"");
    EXPECT_EQ(FormatNumber(c.value, c.picture), c.text);
  }
}

TEST(SpinNumericText, FormatNumberNeverFailsOnOddNumbers) {
  EXPECT_FALSE(FormatNumber(std::nan(""), "0.0").empty());
  EXPECT_FALSE(FormatNumber(std::numeric_limits<double>::infinity(), "0").empty());
  EXPECT_EQ(FormatNumber(1.7976931348623157e308, "0").size(), 309u);
  EXPECT_EQ(FormatNumber(1, "0." + std::string(400, '0')).size(), 402u);
}

TEST(SpinNumericText, CharacterCountCountsCodePoints) {
  EXPECT_EQ(CharacterCount("1000"), 4);
  EXPECT_EQ(CharacterCount("15 毫秒"), 5);
  EXPECT_EQ(CharacterCount(""), 0);
}

}  // namespace
}  // namespace quorvane::controls

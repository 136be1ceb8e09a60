#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "settings/ini_file.h"

namespace quorvane::ini {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses the notation the settings accept and rounds it, exactly in decimal
// (no double in between, so "2.50000000000000000001" still rounds up), a half
// to the even neighbour. Magnitudes past int64 are out of every range anyway.
std::optional<std::int64_t> ToRoundedInteger(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr std::int64_t Cap = std::int64_t{1} << 40;  // far beyond 32 bits, far from overflow
  std::int64_t whole = 0;
  std::size_t digits = 0;
  while (i < n && IsDigit(text[i])) {
    if (whole < Cap) whole = whole * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  // The fraction only decides the rounding: its first digit and whether any later one is not zero.
  int firstFraction = 0;
  bool restNonZero = false;
  if (i < n && text[i] == '.') {
    ++i;
    bool first = true;
    while (i < n && IsDigit(text[i])) {
      if (first) firstFraction = text[i] - '0';
      else if (text[i] != '0') restNonZero = true;
      first = false;
      ++i;
      ++digits;
    }
  }
  while (i < n && IsBlank(text[i])) ++i;
  if (digits == 0 || i != n) return std::nullopt;

  const bool up = firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1));
  if (up) ++whole;
  return negative ? -whole : whole;
}

template <typename Int>
std::optional<Int> ToIntegerOf(std::string_view text) {
  const auto v = ToRoundedInteger(text);
  if (!v || *v < std::numeric_limits<Int>::min() || *v > std::numeric_limits<Int>::max()) return std::nullopt;
  return static_cast<Int>(*v);
}

}  // namespace

bool IsNumeric(std::string_view text) { return ToRoundedInteger(text).has_value(); }
std::optional<std::int32_t> ToInt32(std::string_view text) { return ToIntegerOf<std::int32_t>(text); }
std::optional<std::int16_t> ToInt16(std::string_view text) { return ToIntegerOf<std::int16_t>(text); }

}  // namespace quorvane::ini

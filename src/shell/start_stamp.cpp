#include "shell/start_stamp.h"

#include <cstdio>

namespace quorvane::shell {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Reads 1..maxDigits decimal digits at pos.
bool ReadNumber(std::string_view s, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& out) {
  std::size_t start = pos;
  int value = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9')
    value = value * 10 + (s[pos++] - '0');
  if (pos - start < minDigits) return false;
  out = value;
  return true;
}

}  // namespace

std::string FormatStamp(const platform::LocalTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return buffer;
}

std::int64_t StampMinutes(const platform::LocalTime& t) {
  return (DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 24 + t.hour) * 60 +
         t.minute;
}

std::optional<std::int64_t> ParseStamp(std::string_view s) {
  if (s.size() < 10) return std::nullopt;
  if (s.find('-') != 4 || s.rfind('-') != 7) return std::nullopt;
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(s, pos, 4, 4, year) || s[pos++] != '-') return std::nullopt;
  if (!ReadNumber(s, pos, 2, 2, month) || s[pos++] != '-') return std::nullopt;
  if (!ReadNumber(s, pos, 1, 2, day)) return std::nullopt;
  if (year < 100 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (pos < s.size()) {
    if (s[pos] != ' ') return std::nullopt;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (!ReadNumber(s, pos, 1, 2, hour) || pos >= s.size() || s[pos++] != ':') return std::nullopt;
    if (!ReadNumber(s, pos, 2, 2, minute)) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos++] != ':' || !ReadNumber(s, pos, 2, 2, second)) return std::nullopt;
    }
    if (pos != s.size() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  }
  return StampMinutes({year, month, day, hour, minute, 0});
}

}  // namespace quorvane::shell

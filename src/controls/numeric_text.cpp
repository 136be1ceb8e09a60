#include "controls/numeric_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "text/utf8.h"

namespace quorvane::controls {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative decimal number: value = digits x 10^(intLen - digits.size()).
// No leading zeros; no trailing zeros; zero has no digits.
struct Decimal {
  std::string digits;
  int intLen = 0;
};

void Normalize(Decimal& d) {
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  d.intLen -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.intLen = 0;
}

// Fifteen significant digits: what a double holds reliably, so 2.675 reads
// as 2.675 rather than its binary neighbour 2.67499999...
Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) return d;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  if (res.ec != std::errc{}) return d;
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (IsDigit(text[i])) d.digits += text[i];
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  d.intLen = exponent + 1;
  Normalize(d);
  return d;
}

double ToDouble(const Decimal& d) {
  if (d.digits.empty()) return 0;
  const std::string text = d.digits + "e" + std::to_string(d.intLen - static_cast<int>(d.digits.size()));
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

enum class Halves { ToEven, AwayFromZero };

// Rounds to `places` decimals. Returns false when nothing had to change.
bool Round(Decimal& d, int places, Halves halves) {
  const long long keepLong = static_cast<long long>(d.intLen) + places;
  if (keepLong >= static_cast<long long>(d.digits.size())) return false;
  if (keepLong < 0) {
    // Even the first dropped digit is a leading zero.
    d = Decimal{};
    return true;
  }
  const std::size_t keep = static_cast<std::size_t>(keepLong);
  const char first = d.digits[keep];
  const bool restNonZero = keep + 1 < d.digits.size();  // no trailing zeros are kept
  bool up = first > '5' || (first == '5' && restNonZero);
  if (first == '5' && !restNonZero) {
    const int previous = keep == 0 ? 0 : d.digits[keep - 1] - '0';
    up = halves == Halves::AwayFromZero || previous % 2 == 1;
  }
  d.digits.resize(keep);
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.intLen += 1;
    } else {
      ++d.digits[i - 1];
    }
  }
  Normalize(d);
  return true;
}

std::optional<double> ReadRadix(std::string_view s, int radix) {
  double v = 0;
  for (char c : s) {
    int digit = -1;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0 || digit >= radix) break;
    v = v * radix + digit;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) s += c;

  if (s.size() >= 2 && s[0] == '&') {
    if (s[1] == 'H' || s[1] == 'h') return ReadRadix(std::string_view(s).substr(2), 16);
    if (s[1] == 'O' || s[1] == 'o') return ReadRadix(std::string_view(s).substr(2), 8);
    return 0.0;
  }

  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

  std::string mantissa;
  bool point = false;
  int intDigits = 0;        // digits before the point, leading zeros left out
  int zerosAfterPoint = 0;  // zeros between the point and the first other digit
  bool significant = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      if (c != '0') significant = true;
      if (!point && significant) ++intDigits;
      if (point && !significant && intDigits == 0) ++zerosAfterPoint;
    } else {
      break;
    }
    mantissa += c;
  }
  bool anyDigit = false;
  for (char c : mantissa) anyDigit = anyDigit || IsDigit(c);
  if (!anyDigit) return 0.0;

  std::string exponent;
  long long exponentValue = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string sign;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) sign = s[j++] == '-' ? "-" : "";
    std::string digits;
    while (j < s.size() && IsDigit(s[j])) digits += s[j++];
    if (!digits.empty()) {
      exponent = "e" + sign + digits;
      for (char c : digits) exponentValue = std::min(exponentValue * 10 + (c - '0'), 1000000000LL);
      if (sign == "-") exponentValue = -exponentValue;
    }
  }

  const std::string lexeme = mantissa + exponent;
  double v = 0;
  const auto res = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large is a failure; too small is simply zero.
    const long long magnitude = (intDigits > 0 ? intDigits : -zerosAfterPoint) + exponentValue;
    if (magnitude > 0) return std::nullopt;
    v = 0;
  } else if (res.ec != std::errc{}) {
    v = 0;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

double RoundHalfEven(double value, int places) {
  if (!std::isfinite(value) || value == 0) return value;
  Decimal d = ToDecimal(std::fabs(value));
  if (!Round(d, places < 0 ? 0 : places, Halves::ToEven)) return value;
  const double r = ToDouble(d);
  return value < 0 ? -r : r;
}

std::string FormatNumber(double value, std::string_view picture) {
  if (value == 0) value = 0;  // no "-0"
  if (!std::isfinite(value) || picture.empty()) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string out(buf, res.ec == std::errc{} ? static_cast<std::size_t>(res.ptr - buf) : 0);
    for (char& c : out)
      if (c == 'e') c = 'E';
    return out;
  }

  const std::size_t pointAt = picture.find('.');
  const bool hasPoint = pointAt != std::string_view::npos;
  const std::string_view intPic = picture.substr(0, hasPoint ? pointAt : picture.size());
  const std::string_view fracPic = hasPoint ? picture.substr(pointAt + 1) : std::string_view{};
  auto isPlace = [](char c) { return c == '0' || c == '#'; };

  int fracPlaces = 0;
  int lastMandatoryFrac = -1;
  for (char c : fracPic)
    if (isPlace(c)) {
      if (c == '0') lastMandatoryFrac = fracPlaces;
      ++fracPlaces;
    }

  Decimal d = ToDecimal(std::fabs(value));
  Round(d, fracPlaces, Halves::AwayFromZero);

  std::string intDigits;
  if (d.intLen > 0) {
    intDigits = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.intLen)));
    intDigits.append(static_cast<std::size_t>(d.intLen) - intDigits.size(), '0');
  }
  std::string fracDigits(static_cast<std::size_t>(fracPlaces), '0');
  for (int k = 0; k < fracPlaces; ++k) {
    const long long at = static_cast<long long>(d.intLen) + k;
    if (at >= 0 && at < static_cast<long long>(d.digits.size()))
      fracDigits[static_cast<std::size_t>(k)] = d.digits[static_cast<std::size_t>(at)];
  }

  // Integer places: every place from the leftmost '0' on is always written.
  int intPlaces = 0;
  int firstZero = -1;
  for (char c : intPic)
    if (isPlace(c)) {
      if (c == '0' && firstZero < 0) firstZero = intPlaces;
      ++intPlaces;
    }
  const std::size_t minDigits = firstZero < 0 ? 0 : static_cast<std::size_t>(intPlaces - firstZero);
  if (intDigits.size() < minDigits) intDigits.insert(0, minDigits - intDigits.size(), '0');

  // A ',' with digit places on both sides asks for thousands grouping.
  std::string_view::size_type firstPlace = intPic.find_first_of("0#");
  std::string_view::size_type lastPlace = intPic.find_last_of("0#");
  auto isGroupComma = [&](std::size_t at) {
    return intPic[at] == ',' && firstPlace != std::string_view::npos && at > firstPlace && at < lastPlace;
  };
  bool grouping = false;
  for (std::size_t at = 0; at < intPic.size(); ++at) grouping = grouping || isGroupComma(at);

  const std::size_t length = intDigits.size();
  std::string out;
  auto emitDigit = [&](std::size_t j) {
    out += intDigits[j];
    const std::size_t after = length - 1 - j;
    if (grouping && after > 0 && after % 3 == 0) out += ',';
  };

  int place = 0;
  for (std::size_t at = 0; at < intPic.size(); ++at) {
    const char c = intPic[at];
    if (isPlace(c)) {
      const long long j = static_cast<long long>(length) - intPlaces + place;
      if (place == 0)
        for (long long k = 0; k < j; ++k) emitDigit(static_cast<std::size_t>(k));  // more digits than places
      if (j >= 0) emitDigit(static_cast<std::size_t>(j));
      ++place;
    } else if (!isGroupComma(at)) {
      out += c;
    }
  }
  if (intPlaces == 0)
    for (std::size_t j = 0; j < length; ++j) emitDigit(j);

  if (hasPoint) {
    int lastSignificant = -1;
    for (int k = 0; k < fracPlaces; ++k)
      if (fracDigits[static_cast<std::size_t>(k)] != '0') lastSignificant = k;
    const int written = std::max(lastMandatoryFrac, lastSignificant) + 1;
    out += '.';
    int k = 0;
    for (char c : fracPic) {
      if (isPlace(c)) {
        if (k < written) out += fracDigits[static_cast<std::size_t>(k)];
        ++k;
      } else {
        out += c;
      }
    }
  }

  bool nonZero = false;
  for (char c : intDigits + fracDigits) nonZero = nonZero || (c != '0');
  if (value < 0 && nonZero) out.insert(out.begin(), '-');
  return out;
}

int CharacterCount(std::string_view utf8) { return static_cast<int>(text::CountChars(utf8)); }

}  // namespace quorvane::controls

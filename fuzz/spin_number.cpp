// The spin control's number text: any bytes as what the user typed, and any
// bytes as a numeric picture. Reading never yields a number the control
// cannot hold, rounding stays within half a place, and what a plain picture
// writes reads back as the rounded value.
//
// Input: a first byte choosing where the number comes from (odd: the next
// eight bytes are the double itself, so NaN, infinities and subnormals come
// up; even: the text up to the first NUL is read as typed), a second byte for
// the rounding places, then the picture.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "controls/numeric_text.h"

namespace {

using namespace quorvane::controls;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Equal to the fifteen significant digits the control keeps.
bool Close(double a, double b, double absolute) {
  return std::fabs(a - b) <= absolute + 1e-13 * std::fmax(std::fabs(a), std::fabs(b)) + 1e-300;
}

double Pow10(int places) { return std::pow(10.0, -places); }

// Only digit places, at most one point and grouping commas: the output then
// is the number itself.
bool PlainPicture(std::string_view picture) {
  int points = 0;
  for (char c : picture) {
    if (c == '.') ++points;
    else if (c != '0' && c != '#' && c != ',') return false;
  }
  return points <= 1;
}

int DecimalPlaces(std::string_view picture) {
  const std::size_t point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (char c : picture.substr(point + 1)) n += c == '0' || c == '#';
  return n;
}

std::string WithoutCommas(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ',') out += c;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string_view rest = bytes.substr(2);
  double value = 0;
  if (bytes[0] & 1) {
    if (rest.size() < sizeof value) return 0;
    std::memcpy(&value, rest.data(), sizeof value);
    rest.remove_prefix(sizeof value);
  } else {
    const std::size_t end = rest.find('\0');
    const std::optional<double> typed = ReadNumber(rest.substr(0, end));
    // A typed number is finite or refused; never NaN or an infinity.
    if (typed) Require(std::isfinite(*typed));
    value = typed.value_or(0);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  const std::string_view picture = rest;
  const int places = static_cast<signed char>(bytes[1]);

  const double rounded = RoundHalfEven(value, places);
  if (std::isfinite(value)) {
    Require(std::isfinite(rounded));
    if (places >= 0 && places <= 300) Require(Close(rounded, value, Pow10(places) / 2));
    // Rounding what is already rounded changes nothing.
    Require(Close(RoundHalfEven(rounded, places), rounded, 0));
  } else {
    Require(std::isnan(value) ? std::isnan(rounded) : rounded == value);
  }

  const std::string written = FormatNumber(value, picture);
  Require(CharacterCount(written) <= static_cast<int>(written.size()));
  if (!std::isfinite(value)) return 0;

  // Fifteen digits of the largest doubles round past the largest double and
  // so cannot be read back; the control's limits are far below that.
  if (std::fabs(value) >= 1.7976931348623e308) return 0;

  const std::optional<double> general = ReadNumber(FormatNumber(value, ""));
  Require(general.has_value());
  Require(Close(*general, value, 0));

  if (!picture.empty() && PlainPicture(picture)) {
    const int decimals = DecimalPlaces(picture);
    const std::optional<double> back = ReadNumber(WithoutCommas(written));
    Require(back.has_value());
    Require(Close(*back, value, Pow10(decimals) / 2));
    // A minus sign only in front of digits that are not all zero.
    if (!written.empty() && written[0] == '-') Require(*back != 0);
  }
  return 0;
}

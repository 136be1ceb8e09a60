#pragma once
// Numbers to and from the text of the spin control's field: reading what the
// user typed, rounding, and writing through a numeric picture such as "0.0".
// Locale never plays a part: the decimal point is always '.'.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::controls {

// The number at the start of `text`: blanks, tabs and line feeds anywhere
// are skipped; a sign, digits, one '.', and an exponent (E or D) make it up;
// "&H"/"&O" at the start read a hexadecimal/octal whole number. Text without
// a number reads as 0. Empty when the number lies beyond a double (1E999).
std::optional<double> ReadNumber(std::string_view text);

// Rounds to `places` decimals, halves to the even neighbour. Places below 0
// count as 0; a number with no digits that far out is returned as it is.
double RoundHalfEven(double value, int places);

// Writes `value` through `picture`: '0' a digit always written, '#' a digit
// written when significant, the first '.' the decimal point, ',' between
// digit places groups thousands, anything else copied. Rounds at the
// picture's last decimal place, halves away from zero. An empty picture gives
// the shortest general form (up to 15 significant digits).
std::string FormatNumber(double value, std::string_view picture);

// The number of characters in UTF-8 text (what a text field's caret counts).
int CharacterCount(std::string_view utf8);

}  // namespace quorvane::controls

#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Walking the program's UTF-8 texts by character. A byte that does not start
// a well-formed sequence (a stray continuation byte, a lead byte whose
// sequence is cut short, an overlong form, a surrogate, a value past
// U+10FFFF) is one character of its own, as the system shows it: one
// replacement character. Damaged text from another process or a hand-edited
// file is thus measured and cut without ever failing.
namespace quorvane::text {

inline constexpr char32_t ReplacementChar = 0xFFFD;

struct Decoded {
  char32_t codePoint;  // the byte itself when not valid
  std::size_t length;  // bytes taken; 1 for a stray byte; 0 only at the end of the text
  bool valid;

  bool operator==(const Decoded&) const = default;
};

// The character starting at byte `pos`.
Decoded DecodeAt(std::string_view text, std::size_t pos);
// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value past U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

bool IsValidUtf8(std::string_view text);
// Well-formed sequences kept, every byte of a broken one replaced by U+FFFD.
std::string ToValidUtf8(std::string_view bytes);

std::size_t CountChars(std::string_view text);
// The first `count` characters (all of the text if it is shorter).
std::string_view FirstChars(std::string_view text, std::size_t count);

// The length in UTF-16 code units: two for a character past U+FFFF, one for
// every other character and for every stray byte.
std::size_t Utf16Length(std::string_view text);
// The first `units` UTF-16 code units, in whole characters: when the limit
// falls inside a surrogate pair the character is kept, as a count of units
// never means half a character.
std::string_view FirstUtf16Units(std::string_view text, std::size_t units);

}  // namespace quorvane::text

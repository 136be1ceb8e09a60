#pragma once
// The program's UTF-8 and the UTF-16 of the system's wide calls, converted
// without the system, so records laid out for a wide call can be built and
// checked anywhere. Damaged text never fails: a byte that does not start a
// well-formed UTF-8 sequence, or a surrogate without its partner, becomes
// one U+FFFD, as the system's own conversions give.
#include <string>
#include <string_view>

namespace quorvane::text {

std::u16string ToUtf16(std::string_view utf8);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace quorvane::text

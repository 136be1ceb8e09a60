#pragma once
// Text crosses three encodings here: UTF-8 inside the program's model,
// UTF-16 at the W calls, and the system ANSI code page at the A calls
// (window titles of other programs, module paths). Malformed input
// never fails: a byte that cannot be decoded becomes U+FFFD, and a character
// the ANSI code page lacks becomes its default character ('?').
#include <string>
#include <string_view>

namespace quorvane::platform::win32 {

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);

std::wstring AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::wstring_view wide);

std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace quorvane::platform::win32

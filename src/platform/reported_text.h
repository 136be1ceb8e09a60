#pragma once
// How a desktop turns the text a system call reported into the plain text
// its interface promises. The Windows backend and the simulated desktop both
// use these, so the same report gives the same text on either.
#include <string>
#include <string_view>

namespace quorvane::platform {

// The part before the first NUL and the first line feed: a list line shows
// one line, and a C string ends at its NUL.
inline std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return text.substr(0, text.find('\n'));
}

// A window title or class name: its first line without the spaces it
// starts with. Spaces at its end stay, so a title shows as it was set.
inline std::string WindowLineText(std::string_view reported) {
  const std::size_t first = reported.find_first_not_of(' ');
  return std::string(FirstLine(first == std::string_view::npos ? std::string_view() : reported.substr(first)));
}

// An executable's path: spaces at both ends dropped, then its first line.
inline std::string PathText(std::string_view reported) {
  const std::size_t first = reported.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = reported.find_last_not_of(' ');
  return std::string(FirstLine(reported.substr(first, last - first + 1)));
}

}  // namespace quorvane::platform

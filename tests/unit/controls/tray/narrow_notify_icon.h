#pragma once
// A stand-in for a double-byte ANSI code page: ASCII stays, every other
// character becomes the two bytes A3 BF. CJK text thus changes length when
// narrowed (3 bytes of UTF-8 to 2), which shows whether fields are cut after
// conversion and on whole characters.
#include <string>

namespace quorvane::testing {

inline std::string NarrowStandIn(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xC0) != 0x80) {
      out += "\xA3\xBF";
    }
  }
  return out;
}

}  // namespace quorvane::testing

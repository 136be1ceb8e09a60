#pragma once
// A shell whose ANSI code page is a fixed double-byte stand-in: ASCII stays,
// every other character becomes the two bytes A3 BF. CJK text thus changes
// length when narrowed (3 bytes of UTF-8 to 2), which shows whether fields are
// cut after conversion and on whole characters.
#include <string>

#include "platform/sim/sim_notify_icon.h"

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

class NarrowNotifyIcon : public sim::SimNotifyIcon {
 public:
  std::string toAnsi(const std::string& utf8) const override { return NarrowStandIn(utf8); }
};

}  // namespace quorvane::testing

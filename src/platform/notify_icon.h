#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace quorvane::platform {

inline constexpr std::uint32_t NIM_ADD_ = 0;
inline constexpr std::uint32_t NIM_MODIFY_ = 1;
inline constexpr std::uint32_t NIM_DELETE_ = 2;

// The 504-byte NOTIFYICONDATAA request record, built byte for byte by the tray control.
using NotifyIconRecord = std::array<std::uint8_t, 504>;

// Shell_NotifyIconA
class NotifyIcon {
 public:
  virtual ~NotifyIcon() = default;
  virtual bool send(std::uint32_t message, const NotifyIconRecord& record) = 0;
  // The record's texts go to an A call: the program's UTF-8 in the ANSI code
  // page. The default suits a system whose ANSI code page is UTF-8.
  virtual std::string toAnsi(const std::string& utf8) const { return utf8; }
  // The icon the program ships with (its first icon resource), 0 if none: the
  // tray control's own picture.
  virtual std::uintptr_t programIcon() const { return 0; }
};

}  // namespace quorvane::platform

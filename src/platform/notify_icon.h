#pragma once
#include <array>
#include <cstdint>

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
};

}  // namespace quorvane::platform

#pragma once
#include <cstdint>

#include "platform/notify_icon.h"

namespace quorvane::platform::win32 {

// Shell_NotifyIconW: each request becomes the shell's record, its texts in
// UTF-16.
class Win32NotifyIcon final : public platform::NotifyIcon {
 public:
  Win32NotifyIcon() = default;
  Win32NotifyIcon(const Win32NotifyIcon&) = delete;
  Win32NotifyIcon& operator=(const Win32NotifyIcon&) = delete;

  bool send(std::uint32_t message, const NotifyIconRequest& request) override;
  std::uintptr_t programIcon() const override;
};

}  // namespace quorvane::platform::win32

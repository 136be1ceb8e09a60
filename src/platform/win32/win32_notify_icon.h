#pragma once
#include <cstdint>
#include <string>

#include "platform/notify_icon.h"

namespace quorvane::platform::win32 {

// Shell_NotifyIconA on the record the tray control built.
class Win32NotifyIcon final : public platform::NotifyIcon {
 public:
  Win32NotifyIcon() = default;
  Win32NotifyIcon(const Win32NotifyIcon&) = delete;
  Win32NotifyIcon& operator=(const Win32NotifyIcon&) = delete;

  bool send(std::uint32_t message, const NotifyIconRecord& record) override;
  std::string toAnsi(const std::string& utf8) const override;
  std::uintptr_t programIcon() const override;
};

}  // namespace quorvane::platform::win32

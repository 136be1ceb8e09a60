#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace quorvane::platform {

inline constexpr std::uint32_t NIM_ADD_ = 0;
inline constexpr std::uint32_t NIM_MODIFY_ = 1;
inline constexpr std::uint32_t NIM_DELETE_ = 2;

// Which parts of a request the shell is to take.
inline constexpr std::uint32_t NIF_MESSAGE_ = 0x01;
inline constexpr std::uint32_t NIF_ICON_ = 0x02;
inline constexpr std::uint32_t NIF_TIP_ = 0x04;
inline constexpr std::uint32_t NIF_INFO_ = 0x10;

// One request about a notification-area icon, in the program's own terms;
// texts are UTF-8. A text left unset is not sent at all (its field stays
// empty), which is not the same as an empty text sent to clear one.
struct NotifyIconRequest {
  std::uintptr_t window = 0;  // the icon is known by window and id
  std::uint32_t id = 0;
  std::uint32_t flags = 0;  // NIF_*
  std::uint32_t callbackMessage = 0;
  std::uintptr_t icon = 0;
  std::optional<std::string> tip;
  std::optional<std::string> info;       // balloon text
  std::optional<std::string> infoTitle;  // balloon title
  std::uint32_t infoFlags = 0;           // balloon icon, passed on unchanged
  bool operator==(const NotifyIconRequest&) const = default;
};

// Shell_NotifyIcon
class NotifyIcon {
 public:
  virtual ~NotifyIcon() = default;
  // NIM_ADD_, NIM_MODIFY_ or NIM_DELETE_; whether the shell took it.
  virtual bool send(std::uint32_t message, const NotifyIconRequest& request) = 0;
  // The icon the program ships with (its first icon resource), 0 if none: the
  // tray control's own picture.
  virtual std::uintptr_t programIcon() const { return 0; }
};

}  // namespace quorvane::platform

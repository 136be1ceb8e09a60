#pragma once
// The shell's tray request record (NOTIFYICONDATAA), laid out byte for byte as
// 64-bit Windows lays it out, so the portable tray control can build it and the
// Windows side only copies it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/notify_icon.h"

namespace quorvane::controls {

inline constexpr std::uint32_t NIF_MESSAGE_ = 0x01;
inline constexpr std::uint32_t NIF_ICON_ = 0x02;
inline constexpr std::uint32_t NIF_TIP_ = 0x04;
inline constexpr std::uint32_t NIF_INFO_ = 0x10;

// Field offsets. On 64-bit Windows, pointers sit on 8-byte boundaries (padding
// after cbSize and after uCallbackMessage), and 504 bytes end right after
// dwInfoFlags: 504 is the size the shell knows as its second record version,
// so guidItem lies beyond the record and is never sent.
namespace notify_icon_layout {
inline constexpr std::size_t cbSize = 0;
inline constexpr std::size_t hWnd = 8;
inline constexpr std::size_t uID = 16;
inline constexpr std::size_t uFlags = 20;
inline constexpr std::size_t uCallbackMessage = 24;
inline constexpr std::size_t hIcon = 32;
inline constexpr std::size_t szTip = 40;
inline constexpr std::size_t szTipSize = 128;
inline constexpr std::size_t dwState = 168;
inline constexpr std::size_t dwStateMask = 172;
inline constexpr std::size_t szInfo = 176;
inline constexpr std::size_t szInfoSize = 256;
inline constexpr std::size_t uTimeout = 432;  // shared with uVersion
inline constexpr std::size_t szInfoTitle = 436;
inline constexpr std::size_t szInfoTitleSize = 64;
inline constexpr std::size_t dwInfoFlags = 500;
inline constexpr std::size_t recordSize = 504;
}  // namespace notify_icon_layout

static_assert(notify_icon_layout::recordSize == std::tuple_size_v<platform::NotifyIconRecord>);

// Converts the program's UTF-8 to the narrow code page of the A call.
using AnsiEncoder = std::function<std::string(const std::string& utf8)>;

// One request in the program's own terms; texts are UTF-8. A text left unset
// keeps its field all zero, as in the all-zero record every request starts from.
struct NotifyIconRequest {
  std::uintptr_t window = 0;
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  std::uintptr_t icon = 0;
  std::optional<std::string> tip;
  std::optional<std::string> info;
  std::optional<std::string> infoTitle;
  std::uint32_t infoFlags = 0;
};

// Every request goes out with cbSize 504 and uTimeout 3. A text that is set gets the
// encoded text and a NUL, the rest spaces. A text too long for its field is cut
// at a character boundary so that the NUL still fits: the shell reads the
// field up to its NUL, and an unterminated field would run into the next one.
platform::NotifyIconRecord BuildNotifyIconRecord(const NotifyIconRequest& request, const AnsiEncoder& encode);

// Fills one text field of `size` bytes at `field`.
void WriteNotifyIconText(std::uint8_t* field, std::size_t size, const std::string& utf8, const AnsiEncoder& encode);

// The record read back, texts up to their NUL (still in the narrow code page).
struct NotifyIconFields {
  std::uint32_t cbSize = 0;
  std::uint64_t window = 0;
  std::uint32_t id = 0;
  std::uint32_t flags = 0;
  std::uint32_t callbackMessage = 0;
  std::uint64_t icon = 0;
  std::string tip;
  std::uint32_t state = 0;
  std::uint32_t stateMask = 0;
  std::string info;
  std::uint32_t timeout = 0;
  std::string infoTitle;
  std::uint32_t infoFlags = 0;
};
NotifyIconFields ReadNotifyIconRecord(const platform::NotifyIconRecord& record);

}  // namespace quorvane::controls

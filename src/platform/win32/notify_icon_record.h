#pragma once
// The shell's tray request record (NOTIFYICONDATAA), laid out byte for byte as
// 64-bit Windows lays it out. Plain integers only and no <windows.h>, so the
// unit tests can check its bytes on any system; win32_notify_icon.cpp checks
// the layout against the system's own structure and sends it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/notify_icon.h"

namespace quorvane::platform::win32 {

// The 504-byte record, as Shell_NotifyIconA takes it.
using NotifyIconRecord = std::array<std::uint8_t, 504>;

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

static_assert(notify_icon_layout::recordSize == std::tuple_size_v<NotifyIconRecord>);

// Converts the program's UTF-8 to the narrow code page of the A call.
using AnsiEncoder = std::function<std::string(const std::string& utf8)>;

namespace notify_icon_detail {

inline void Put32(NotifyIconRecord& r, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void Put64(NotifyIconRecord& r, std::size_t at, std::uint64_t v) {
  for (std::size_t i = 0; i < 8; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::uint32_t Get32(const NotifyIconRecord& r, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{r[at + i]} << (8 * i);
  return v;
}

inline std::uint64_t Get64(const NotifyIconRecord& r, std::size_t at) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) v |= std::uint64_t{r[at + i]} << (8 * i);
  return v;
}

inline std::string GetText(const NotifyIconRecord& r, std::size_t at, std::size_t size) {
  const auto* begin = r.data() + at;
  const auto* end = std::find(begin, begin + size, std::uint8_t{0});
  return std::string(begin, end);
}

inline bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The longest encoded prefix of whole characters that fits `room` bytes.
// Characters are encoded one by one: ANSI code pages carry no shift state.
inline std::string FittingPrefix(const std::string& utf8, std::size_t room, const AnsiEncoder& encode) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t next = i + 1;
    while (next < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[next]))) ++next;
    std::string piece = encode(utf8.substr(i, next - i));
    if (out.size() + piece.size() > room) break;
    out += piece;
    i = next;
  }
  return out;
}

}  // namespace notify_icon_detail

// Fills one text field of `size` bytes at `field`: the encoded text and a NUL,
// the rest spaces. A text too long for its field is cut at a character
// boundary so that the NUL still fits: the shell reads the field up to its
// NUL, and an unterminated field would run into the next one.
inline void WriteNotifyIconText(std::uint8_t* field, std::size_t size, const std::string& utf8,
                                const AnsiEncoder& encode) {
  if (size == 0) return;
  const AnsiEncoder identity = [](const std::string& s) { return s; };
  const AnsiEncoder& narrow = encode ? encode : identity;
  const std::size_t room = size - 1;  // one byte always kept for the NUL
  std::string text = narrow(utf8);
  if (text.size() > room) text = notify_icon_detail::FittingPrefix(utf8, room, narrow);
  // The shell stops at the first NUL anyway; an embedded one ends the text here.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  std::memset(field, ' ', size);
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = 0;
}

// Every request goes out with cbSize 504 and uTimeout 3. A text left unset
// keeps its field all zero, as in the all-zero record every request starts from.
inline NotifyIconRecord BuildNotifyIconRecord(const NotifyIconRequest& request, const AnsiEncoder& encode) {
  namespace L = notify_icon_layout;
  using namespace notify_icon_detail;
  NotifyIconRecord r{};
  Put32(r, L::cbSize, static_cast<std::uint32_t>(L::recordSize));
  Put64(r, L::hWnd, request.window);
  Put32(r, L::uID, request.id);
  Put32(r, L::uFlags, request.flags);
  Put32(r, L::uCallbackMessage, request.callbackMessage);
  Put64(r, L::hIcon, request.icon);
  if (request.tip) WriteNotifyIconText(r.data() + L::szTip, L::szTipSize, *request.tip, encode);
  if (request.info) WriteNotifyIconText(r.data() + L::szInfo, L::szInfoSize, *request.info, encode);
  Put32(r, L::uTimeout, 3);
  if (request.infoTitle) WriteNotifyIconText(r.data() + L::szInfoTitle, L::szInfoTitleSize, *request.infoTitle, encode);
  Put32(r, L::dwInfoFlags, request.infoFlags);
  return r;
}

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

inline NotifyIconFields ReadNotifyIconRecord(const NotifyIconRecord& r) {
  namespace L = notify_icon_layout;
  using namespace notify_icon_detail;
  NotifyIconFields f;
  f.cbSize = Get32(r, L::cbSize);
  f.window = Get64(r, L::hWnd);
  f.id = Get32(r, L::uID);
  f.flags = Get32(r, L::uFlags);
  f.callbackMessage = Get32(r, L::uCallbackMessage);
  f.icon = Get64(r, L::hIcon);
  f.tip = GetText(r, L::szTip, L::szTipSize);
  f.state = Get32(r, L::dwState);
  f.stateMask = Get32(r, L::dwStateMask);
  f.info = GetText(r, L::szInfo, L::szInfoSize);
  f.timeout = Get32(r, L::uTimeout);
  f.infoTitle = GetText(r, L::szInfoTitle, L::szInfoTitleSize);
  f.infoFlags = Get32(r, L::dwInfoFlags);
  return f;
}

}  // namespace quorvane::platform::win32

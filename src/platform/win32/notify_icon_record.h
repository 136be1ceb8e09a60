#pragma once
// The shell's tray request record (NOTIFYICONDATAW), laid out byte for byte as
// 64-bit Windows lays it out. Plain integers only and no <windows.h>, so the
// unit tests can check its bytes on any system; win32_notify_icon.cpp checks
// the layout against the system's own structure and sends it. The texts go
// as UTF-16, so a Chinese tip shows whatever the system's ANSI code page.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/notify_icon.h"
#include "text/utf16.h"

namespace quorvane::platform::win32 {

// The 952-byte record, as Shell_NotifyIconW takes it.
using NotifyIconRecord = std::array<std::uint8_t, 952>;

// Field offsets in bytes, text fields' lengths in UTF-16 units. On 64-bit
// Windows, pointers sit on 8-byte boundaries (padding after cbSize and after
// uCallbackMessage), and 952 bytes end right after dwInfoFlags: 952 is the
// size the shell knows as its second record version, so guidItem lies beyond
// the record and is never sent.
namespace notify_icon_layout {
inline constexpr std::size_t cbSize = 0;
inline constexpr std::size_t hWnd = 8;
inline constexpr std::size_t uID = 16;
inline constexpr std::size_t uFlags = 20;
inline constexpr std::size_t uCallbackMessage = 24;
inline constexpr std::size_t hIcon = 32;
inline constexpr std::size_t szTip = 40;
inline constexpr std::size_t szTipUnits = 128;
inline constexpr std::size_t dwState = 296;
inline constexpr std::size_t dwStateMask = 300;
inline constexpr std::size_t szInfo = 304;
inline constexpr std::size_t szInfoUnits = 256;
inline constexpr std::size_t uTimeout = 816;  // shared with uVersion
inline constexpr std::size_t szInfoTitle = 820;
inline constexpr std::size_t szInfoTitleUnits = 64;
inline constexpr std::size_t dwInfoFlags = 948;
inline constexpr std::size_t recordSize = 952;
}  // namespace notify_icon_layout

static_assert(notify_icon_layout::recordSize == std::tuple_size_v<NotifyIconRecord>);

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

// A text field of `units` little-endian UTF-16 units, up to its NUL, as UTF-8.
inline std::string GetText(const NotifyIconRecord& r, std::size_t at, std::size_t units) {
  std::u16string text;
  for (std::size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<char16_t>(r[at + 2 * i] | (r[at + 2 * i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text::FromUtf16(text);
}

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace notify_icon_detail

// Fills one text field of `units` UTF-16 units at `field`: the text and a
// NUL, the rest spaces. A text too long for its field is cut so that the NUL
// still fits, and never between the two halves of a character past U+FFFF:
// the shell reads the field up to its NUL, and an unterminated field would
// run into the next one.
inline void WriteNotifyIconText(std::uint8_t* field, std::size_t units, const std::string& utf8) {
  if (units == 0) return;
  const std::size_t room = units - 1;  // one unit always kept for the NUL
  std::u16string text = text::ToUtf16(utf8);
  // The shell stops at the first NUL anyway; an embedded one ends the text here.
  text.erase(std::find(text.begin(), text.end(), u'\0'), text.end());
  if (text.size() > room) {
    // The conversion gives whole pairs only: a high surrogate left last lost its partner to the cut.
    std::size_t cut = room;
    if (cut > 0 && notify_icon_detail::IsHighSurrogate(text[cut - 1])) --cut;
    text.resize(cut);
  }
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = i < text.size() ? text[i] : i == text.size() ? u'\0' : u' ';
    field[2 * i] = static_cast<std::uint8_t>(unit);
    field[2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
  }
}

// Every request goes out with cbSize 952 and uTimeout 3. A text left unset
// keeps its field all zero, as in the all-zero record every request starts from.
inline NotifyIconRecord BuildNotifyIconRecord(const NotifyIconRequest& request) {
  namespace L = notify_icon_layout;
  using namespace notify_icon_detail;
  NotifyIconRecord r{};
  Put32(r, L::cbSize, static_cast<std::uint32_t>(L::recordSize));
  Put64(r, L::hWnd, request.window);
  Put32(r, L::uID, request.id);
  Put32(r, L::uFlags, request.flags);
  Put32(r, L::uCallbackMessage, request.callbackMessage);
  Put64(r, L::hIcon, request.icon);
  if (request.tip) WriteNotifyIconText(r.data() + L::szTip, L::szTipUnits, *request.tip);
  if (request.info) WriteNotifyIconText(r.data() + L::szInfo, L::szInfoUnits, *request.info);
  Put32(r, L::uTimeout, 3);
  if (request.infoTitle) WriteNotifyIconText(r.data() + L::szInfoTitle, L::szInfoTitleUnits, *request.infoTitle);
  Put32(r, L::dwInfoFlags, request.infoFlags);
  return r;
}

// The record read back, texts up to their NUL (as UTF-8).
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
  f.tip = GetText(r, L::szTip, L::szTipUnits);
  f.state = Get32(r, L::dwState);
  f.stateMask = Get32(r, L::dwStateMask);
  f.info = GetText(r, L::szInfo, L::szInfoUnits);
  f.timeout = Get32(r, L::uTimeout);
  f.infoTitle = GetText(r, L::szInfoTitle, L::szInfoTitleUnits);
  f.infoFlags = Get32(r, L::dwInfoFlags);
  return f;
}

}  // namespace quorvane::platform::win32

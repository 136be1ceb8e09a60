#include "controls/notify_icon_record.h"

#include <algorithm>
#include <cstring>

namespace quorvane::controls {
namespace {

namespace L = notify_icon_layout;

void Put32(platform::NotifyIconRecord& r, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put64(platform::NotifyIconRecord& r, std::size_t at, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) r[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t Get32(const platform::NotifyIconRecord& r, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t{r[at + i]} << (8 * i);
  return v;
}

std::uint64_t Get64(const platform::NotifyIconRecord& r, std::size_t at) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= std::uint64_t{r[at + i]} << (8 * i);
  return v;
}

std::string GetText(const platform::NotifyIconRecord& r, std::size_t at, std::size_t size) {
  const auto* begin = r.data() + at;
  const auto* end = std::find(begin, begin + size, std::uint8_t{0});
  return std::string(begin, end);
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The longest encoded prefix of whole characters that fits `room` bytes.
// Characters are encoded one by one: ANSI code pages carry no shift state.
std::string FittingPrefix(const std::string& utf8, std::size_t room, const AnsiEncoder& encode) {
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

}  // namespace

void WriteNotifyIconText(std::uint8_t* field, std::size_t size, const std::string& utf8, const AnsiEncoder& encode) {
  if (size == 0) return;
  const AnsiEncoder identity = [](const std::string& s) { return s; };
  const AnsiEncoder& narrow = encode ? encode : identity;
  const std::size_t room = size - 1;  // one byte always kept for the NUL
  std::string text = narrow(utf8);
  if (text.size() > room) text = FittingPrefix(utf8, room, narrow);
  // The shell stops at the first NUL anyway; an embedded one ends the text here.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  std::memset(field, ' ', size);
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = 0;
}

platform::NotifyIconRecord BuildNotifyIconRecord(const NotifyIconRequest& request, const AnsiEncoder& encode) {
  platform::NotifyIconRecord r{};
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

NotifyIconFields ReadNotifyIconRecord(const platform::NotifyIconRecord& r) {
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

}  // namespace quorvane::controls

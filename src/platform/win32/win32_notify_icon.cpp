#include "platform/win32/win32_notify_icon.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/win32/notify_icon_record.h"
#include "platform/win32/text_encoding.h"

namespace quorvane::platform::win32 {
namespace {

namespace L = notify_icon_layout;

// The record builder must match the shell's own structure byte for byte.
static_assert(sizeof(void*) == 8, "the record is laid out for 64-bit Windows");
static_assert(NOTIFYICONDATAA_V2_SIZE == L::recordSize);
static_assert(offsetof(NOTIFYICONDATAA, cbSize) == L::cbSize);
static_assert(offsetof(NOTIFYICONDATAA, hWnd) == L::hWnd);
static_assert(offsetof(NOTIFYICONDATAA, uID) == L::uID);
static_assert(offsetof(NOTIFYICONDATAA, uFlags) == L::uFlags);
static_assert(offsetof(NOTIFYICONDATAA, uCallbackMessage) == L::uCallbackMessage);
static_assert(offsetof(NOTIFYICONDATAA, hIcon) == L::hIcon);
static_assert(offsetof(NOTIFYICONDATAA, szTip) == L::szTip);
static_assert(sizeof(NOTIFYICONDATAA::szTip) == L::szTipSize);
static_assert(offsetof(NOTIFYICONDATAA, dwState) == L::dwState);
static_assert(offsetof(NOTIFYICONDATAA, dwStateMask) == L::dwStateMask);
static_assert(offsetof(NOTIFYICONDATAA, szInfo) == L::szInfo);
static_assert(sizeof(NOTIFYICONDATAA::szInfo) == L::szInfoSize);
static_assert(offsetof(NOTIFYICONDATAA, uTimeout) == L::uTimeout);
static_assert(offsetof(NOTIFYICONDATAA, uVersion) == L::uTimeout);
static_assert(offsetof(NOTIFYICONDATAA, szInfoTitle) == L::szInfoTitle);
static_assert(sizeof(NOTIFYICONDATAA::szInfoTitle) == L::szInfoTitleSize);
static_assert(offsetof(NOTIFYICONDATAA, dwInfoFlags) == L::dwInfoFlags);
static_assert(offsetof(NOTIFYICONDATAA, guidItem) == L::recordSize);
static_assert(sizeof(NOTIFYICONDATAA) >= L::recordSize);

// A string name lives only during the callback, so it is copied out.
struct IconGroupName {
  std::wstring text;
  LPCWSTR id = nullptr;
  LPCWSTR get() const { return text.empty() ? id : text.c_str(); }
};

BOOL CALLBACK TakeFirstIconGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  auto* out = reinterpret_cast<IconGroupName*>(found);
  if (IS_INTRESOURCE(name)) out->id = name;
  else out->text = name;
  return FALSE;  // the first group is the program's icon, as Explorer shows it
}

}  // namespace

bool Win32NotifyIcon::send(std::uint32_t message, const NotifyIconRequest& request) {
  const NotifyIconRecord record = BuildNotifyIconRecord(request,
                                                        [](const std::string& utf8) { return Utf8ToAnsi(utf8); });
  NOTIFYICONDATAA data{};
  std::memcpy(&data, record.data(), record.size());
  return ::Shell_NotifyIconA(message, &data) != FALSE;
}

std::uintptr_t Win32NotifyIcon::programIcon() const {
  HMODULE exe = ::GetModuleHandleW(nullptr);
  IconGroupName group;
  ::EnumResourceNamesW(exe, RT_GROUP_ICON, TakeFirstIconGroup, reinterpret_cast<LONG_PTR>(&group));
  if (group.get() == nullptr) return 0;
  // LR_SHARED: the system owns the icon and frees it with the module, so the
  // handle can be handed around as a plain picture without an owner.
  HANDLE icon = ::LoadImageW(exe, group.get(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
  return reinterpret_cast<std::uintptr_t>(icon);
}

}  // namespace quorvane::platform::win32

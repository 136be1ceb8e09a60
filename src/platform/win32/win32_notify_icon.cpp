#include "platform/win32/win32_notify_icon.h"

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "platform/win32/notify_icon_record.h"

namespace quorvane::platform::win32 {
namespace {

namespace L = notify_icon_layout;

// The record builder must match the shell's own structure byte for byte.
static_assert(sizeof(void*) == 8, "the record is laid out for 64-bit Windows");
static_assert(NOTIFYICONDATAW_V2_SIZE == L::recordSize);
static_assert(offsetof(NOTIFYICONDATAW, cbSize) == L::cbSize);
static_assert(offsetof(NOTIFYICONDATAW, hWnd) == L::hWnd);
static_assert(offsetof(NOTIFYICONDATAW, uID) == L::uID);
static_assert(offsetof(NOTIFYICONDATAW, uFlags) == L::uFlags);
static_assert(offsetof(NOTIFYICONDATAW, uCallbackMessage) == L::uCallbackMessage);
static_assert(offsetof(NOTIFYICONDATAW, hIcon) == L::hIcon);
static_assert(offsetof(NOTIFYICONDATAW, szTip) == L::szTip);
static_assert(sizeof(NOTIFYICONDATAW::szTip) == L::szTipUnits * sizeof(WCHAR));
static_assert(offsetof(NOTIFYICONDATAW, dwState) == L::dwState);
static_assert(offsetof(NOTIFYICONDATAW, dwStateMask) == L::dwStateMask);
static_assert(offsetof(NOTIFYICONDATAW, szInfo) == L::szInfo);
static_assert(sizeof(NOTIFYICONDATAW::szInfo) == L::szInfoUnits * sizeof(WCHAR));
static_assert(offsetof(NOTIFYICONDATAW, uTimeout) == L::uTimeout);
static_assert(offsetof(NOTIFYICONDATAW, uVersion) == L::uTimeout);
static_assert(offsetof(NOTIFYICONDATAW, szInfoTitle) == L::szInfoTitle);
static_assert(sizeof(NOTIFYICONDATAW::szInfoTitle) == L::szInfoTitleUnits * sizeof(WCHAR));
static_assert(offsetof(NOTIFYICONDATAW, dwInfoFlags) == L::dwInfoFlags);
static_assert(offsetof(NOTIFYICONDATAW, guidItem) == L::recordSize);
static_assert(sizeof(NOTIFYICONDATAW) >= L::recordSize);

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
  const NotifyIconRecord record = BuildNotifyIconRecord(request);
  NOTIFYICONDATAW data{};
  std::memcpy(&data, record.data(), record.size());
  return ::Shell_NotifyIconW(message, &data) != FALSE;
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

// Looks at and plays with another program's notification-area icon, the way
// the shell would see it:
//   tray_icon.exe query  "<window title>"   prints "present=<n>"
//   tray_icon.exe delete "<window title>"   prints "deleted=<n>"
//   tray_icon.exe taskbar-created            broadcasts "TaskbarCreated"
//   tray_icon.exe hold "<window title>"      puts an icon of its own in the
//                                            notification area, prints
//                                            "held=<0|1>" and stays until ended
// The icon may belong to the titled window or to any window inside it, with
// id 0. An icon is present when the shell accepts a change that changes
// nothing (NIM_MODIFY with no flags); deleting it stands for a taskbar that
// restarted empty.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "e2e_args.h"
#include "platform/win32/unique_handle.h"

namespace {

BOOL CALLBACK Collect(HWND h, LPARAM out) {
  reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  return TRUE;
}

std::vector<HWND> WindowsOf(const wchar_t* title) {
  std::vector<HWND> windows;
  HWND top = FindWindowW(nullptr, title);
  if (!top) return windows;
  windows.push_back(top);
  EnumChildWindows(top, Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

int CountAccepted(const std::vector<HWND>& windows, DWORD message) {
  int n = 0;
  for (HWND h : windows) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = h;
    data.uID = 0;
    data.uFlags = 0;
    if (Shell_NotifyIconW(message, &data)) ++n;
  }
  return n;
}

}  // namespace

int main() {
  std::wstring action, title;
  if (!quorvane::e2e::Args("tray_icon").positional("action", action).positional("window title", title, false).parse())
    return 1;

  if (action == L"hold") {
    // Another program's icon, as on any desktop. (Wine's own notification
    // area hides its window when the last icon goes; with no window manager
    // that takes two seconds, which would fall on whoever removed it.)
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorvaneTrayIconHolder";
    quorvane::platform::win32::WindowClass windowClass(wc);
    quorvane::platform::win32::UniqueWindow window(::CreateWindowExW(
        0, wc.lpszClassName, title.c_str(), WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr));
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window.get();
    data.uFlags = NIF_ICON | NIF_TIP;
    data.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    std::wcscpy(data.szTip, L"icon holder");
    const bool held = window && ::Shell_NotifyIconW(NIM_ADD, &data);
    std::printf("held=%d\n", held ? 1 : 0);
    std::fflush(stdout);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
    return 0;
  }
  if (action == L"taskbar-created") {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    // What Explorer does when it starts: every top-level window hears it.
    const BOOL ok = message != 0 && SendNotifyMessageW(HWND_BROADCAST, message, 0, 0);
    std::printf("broadcast=%d\n", ok ? 1 : 0);
    std::fflush(stdout);
    return ok ? 0 : 3;
  }
  const std::vector<HWND> windows = WindowsOf(title.c_str());
  if (windows.empty()) {
    std::printf("window not found\n");
    std::fflush(stdout);
    return 2;
  }
  if (action == L"query") {
    std::printf("present=%d\n", CountAccepted(windows, NIM_MODIFY));
  } else if (action == L"delete") {
    std::printf("deleted=%d\n", CountAccepted(windows, NIM_DELETE));
  } else {
    return 1;
  }
  std::fflush(stdout);
  return 0;
}

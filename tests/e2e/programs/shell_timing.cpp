// Times, one by one, the system calls a main window makes when it hides to
// the notification area and when the program ends, in a bare window of the
// same styles with none of the program's own code, so a slow call can be
// told from a slow program:
//
//   shell_timing.exe [--log C:\path\log.txt] [--keep-other-icon]
//
// With --keep-other-icon a second icon, of a hidden window, stays in the
// notification area throughout, so deleting the first one does not empty it.
//
// Prints (and logs) one line per call, then "exit t=<us>" just before
// ExitProcess, so a caller can time the end of the process as well:
//   step=<name> ms=<duration> ok=<0|1>
// t is QueryPerformanceCounter in microseconds, the clock of the probe's log.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "e2e_args.h"
#include "e2e_log.h"
#include "platform/win32/unique_handle.h"

namespace {

using quorvane::e2e::LogFile;
using quorvane::e2e::NowMicroseconds;
using quorvane::platform::win32::UniqueWindow;
using quorvane::platform::win32::WindowClass;

constexpr UINT TrayMessage = WM_APP + 7;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Handles what is queued, so each step starts with an idle window.
void Pump() {
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

class Steps {
 public:
  explicit Steps(LogFile& log) : log_(log) {}
  template <typename F>
  void time(const char* name, F&& call) {
    Pump();
    const auto start = NowMicroseconds();
    const bool ok = call();
    const auto took = NowMicroseconds() - start;
    char line[128];
    std::snprintf(line, sizeof line, "step=%s ms=%.3f ok=%d", name, static_cast<double>(took) / 1000.0, ok ? 1 : 0);
    std::printf("%s\n", line);
    std::fflush(stdout);
    log_.line(line);
  }

 private:
  LogFile& log_;
};

NOTIFYICONDATAW IconData(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 0;
  data.uCallbackMessage = TrayMessage;
  data.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  std::wcscpy(data.szTip, L"shell timing");
  return data;
}

}  // namespace

int main() {
  std::wstring logPath;
  bool keepOtherIcon = false;
  if (!quorvane::e2e::Args("shell_timing").option(L"--log", logPath).flag(L"--keep-other-icon", keepOtherIcon).parse())
    return 2;
  LogFile log(logPath);

  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"QuorvaneShellTiming";
  WindowClass windowClass(wc);
  if (!windowClass) return 3;
  // The main window's styles.
  UniqueWindow window(::CreateWindowExW(WS_EX_CONTROLPARENT, wc.lpszClassName, L"ShellTiming",
                                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_MINIMIZEBOX, 100,
                                        100, 400, 300, nullptr, nullptr, instance, nullptr));
  if (!window) return 3;
  HWND w = window.get();
  Steps steps(log);
  NOTIFYICONDATAW icon = IconData(w);
  UniqueWindow otherWindow;
  NOTIFYICONDATAW other{};
  if (keepOtherIcon) {
    otherWindow.reset(::CreateWindowExW(0, wc.lpszClassName, L"ShellTimingOther", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                        nullptr, instance, nullptr));
    other = IconData(otherWindow.get());
    other.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    steps.time("other_tray_add", [&] { return ::Shell_NotifyIconW(NIM_ADD, &other) != FALSE; });
  }

  steps.time("show", [&] {
    ::ShowWindow(w, SW_SHOW);
    return ::UpdateWindow(w) != FALSE;
  });
  steps.time("tray_add", [&] {
    icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    return ::Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
  });
  // The hide path: minimize, hide, icon again, balloon.
  steps.time("minimize", [&] {
    ::ShowWindow(w, SW_MINIMIZE);
    return ::IsIconic(w) != FALSE;
  });
  steps.time("hide_minimized", [&] {
    ::ShowWindow(w, SW_HIDE);
    return !::IsWindowVisible(w);
  });
  steps.time("tray_modify", [&] {
    icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    return ::Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
  });
  steps.time("tray_balloon", [&] {
    icon.uFlags = NIF_INFO;
    std::wcscpy(icon.szInfoTitle, L"title");
    std::wcscpy(icon.szInfo, L"text");
    icon.dwInfoFlags = NIIF_INFO;
    return ::Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE;
  });
  // Shown again from the tray, then hidden without minimizing first.
  steps.time("restore", [&] {
    ::ShowWindow(w, SW_RESTORE);
    return ::IsWindowVisible(w) && !::IsIconic(w);
  });
  steps.time("hide_normal", [&] {
    ::ShowWindow(w, SW_HIDE);
    return !::IsWindowVisible(w);
  });
  steps.time("show_again", [&] {
    ::ShowWindow(w, SW_SHOW);
    return ::IsWindowVisible(w) != FALSE;
  });
  // The exit path: icon away, window destroyed, process ended.
  steps.time("tray_delete", [&] { return ::Shell_NotifyIconW(NIM_DELETE, &icon) != FALSE; });
  steps.time("destroy_visible", [&] { return ::DestroyWindow(window.release()) != FALSE; });
  if (keepOtherIcon) steps.time("other_tray_delete", [&] { return ::Shell_NotifyIconW(NIM_DELETE, &other) != FALSE; });
  char line[64];
  std::snprintf(line, sizeof line, "exit t=%lld", static_cast<long long>(NowMicroseconds()));
  std::printf("%s\n", line);
  std::fflush(stdout);
  log.line(line);
  ::ExitProcess(0);
}

// Looks at and plays with another program's notification-area icon, the way
// the shell would see it:
//   tray_icon.exe query  "<window title>"   prints "present=<n>"
//   tray_icon.exe delete "<window title>"   prints "deleted=<n>"
//   tray_icon.exe taskbar-created            broadcasts "TaskbarCreated"
//   tray_icon.exe hold "<window title>"      puts an icon of its own in the
//                                            notification area, prints
//                                            "held=<0|1>" and stays until ended
//   tray_icon.exe tips [--seconds N]         prints the texts the notification
//                                            area shows for its icons
//                                            ("tip=<text>", "balloon=<text>",
//                                            UTF-8) as they appear for N
//                                            seconds (0: one look), then
//                                            "done"; after its first look it
//                                            prints "ready", and then each
//                                            tooltip's text only once
// The icon may belong to the titled window or to any window inside it, with
// id 0. An icon is present when the shell accepts a change that changes
// nothing (NIM_MODIFY with no flags); deleting it stands for a taskbar that
// restarted empty.
//
// The texts are read where Wine's notification area keeps them: one tooltip
// control per icon, and one more for a balloon while it shows, all in the
// process that owns the taskbar window. Their records live in that process,
// so the questions are asked through memory lent there.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "e2e_args.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"

namespace {

using quorvane::platform::win32::UniqueKernelHandle;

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

// Memory in another process, freed at scope end.
class RemoteMemory {
 public:
  RemoteMemory(HANDLE process, std::size_t size)
      : process_(process), at_(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
  ~RemoteMemory() {
    if (at_) ::VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
  }
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;
  char* get() const { return static_cast<char*>(at_); }

 private:
  HANDLE process_;
  void* at_;
};

constexpr std::size_t TextUnits = 1024;  // INFOTIPSIZE, the most a tooltip holds

struct Tooltip {
  HWND window;
  bool balloon;
};

struct TooltipSearch {
  DWORD process;
  std::vector<Tooltip> found;
};

BOOL CALLBACK CollectTooltip(HWND h, LPARAM search) {
  auto& s = *reinterpret_cast<TooltipSearch*>(search);
  wchar_t name[64] = {};
  DWORD process = 0;
  ::GetWindowThreadProcessId(h, &process);
  if (process == s.process && ::GetClassNameW(h, name, 64) && ::lstrcmpiW(name, TOOLTIPS_CLASSW) == 0)
    s.found.push_back({h, (::GetWindowLongW(h, GWL_STYLE) & TTS_BALLOON) != 0});
  return TRUE;
}

bool Ask(HWND window, UINT message, WPARAM w, LPARAM l, LRESULT* result = nullptr) {
  DWORD_PTR answer = 0;
  if (!::SendMessageTimeoutW(window, message, w, l, SMTO_ABORTIFHUNG, 5000, &answer)) return false;
  if (result) *result = static_cast<LRESULT>(answer);
  return true;
}

struct TrayText {
  HWND tooltip;      // a new icon, or a new balloon, comes with a tooltip of its own
  std::string line;  // "tip=<text>" or "balloon=<text>"
  bool operator<(const TrayText& o) const { return tooltip != o.tooltip ? tooltip < o.tooltip : line < o.line; }
};

// Every text of every tool of the notification area's tooltips.
std::vector<TrayText> TrayTexts() {
  std::vector<TrayText> lines;
  HWND taskbar = ::FindWindowW(L"Shell_TrayWnd", nullptr);
  if (!taskbar) return lines;
  TooltipSearch search{0, {}};
  ::GetWindowThreadProcessId(taskbar, &search.process);
  ::EnumWindows(CollectTooltip, reinterpret_cast<LPARAM>(&search));
  if (search.found.empty()) return lines;
  UniqueKernelHandle process(
      ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, search.process));
  if (!process) return lines;
  RemoteMemory remote(process.get(), sizeof(TTTOOLINFOW) + TextUnits * sizeof(wchar_t));
  if (!remote.get()) return lines;
  char* const remoteText = remote.get() + sizeof(TTTOOLINFOW);
  const std::vector<wchar_t> blank(TextUnits, L'\0');
  for (const Tooltip& tooltip : search.found) {
    LRESULT count = 0;
    if (!Ask(tooltip.window, TTM_GETTOOLCOUNT, 0, 0, &count)) continue;
    for (LRESULT i = 0; i < count; ++i) {
      // Which tool it is (window and id), then its text into the lent buffer.
      TTTOOLINFOW info{};
      info.cbSize = sizeof info;
      info.lpszText = reinterpret_cast<LPWSTR>(remoteText);
      if (!::WriteProcessMemory(process.get(), remote.get(), &info, sizeof info, nullptr) ||
          !Ask(tooltip.window, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote.get())) ||
          !::ReadProcessMemory(process.get(), remote.get(), &info, sizeof info, nullptr))
        continue;
      info.lpszText = reinterpret_cast<LPWSTR>(remoteText);
      std::vector<wchar_t> text(TextUnits, L'\0');
      if (!::WriteProcessMemory(process.get(), remote.get(), &info, sizeof info, nullptr) ||
          !::WriteProcessMemory(process.get(), remoteText, blank.data(), TextUnits * sizeof(wchar_t), nullptr) ||
          !Ask(tooltip.window, TTM_GETTEXTW, TextUnits, reinterpret_cast<LPARAM>(remote.get())) ||
          !::ReadProcessMemory(process.get(), remoteText, text.data(), TextUnits * sizeof(wchar_t), nullptr))
        continue;
      text.back() = L'\0';
      lines.push_back({tooltip.window, (tooltip.balloon ? "balloon=" : "tip=") +
                                           quorvane::platform::win32::WideToUtf8(std::wstring(text.data()))});
    }
  }
  return lines;
}

int WatchTexts(int seconds) {
  // By tooltip: an icon that comes after "ready" is printed even when one
  // with the same text was there before.
  std::set<TrayText> seen;
  const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  for (bool first = true;; first = false) {
    for (const TrayText& text : TrayTexts())
      if (seen.insert(text).second) std::printf("%s\n", text.line.c_str());
    if (first && seconds > 0) std::printf("ready\n");
    std::fflush(stdout);
    if (::GetTickCount64() >= end) break;
    ::Sleep(50);  // a look every 50 ms catches a balloon, which shows for seconds
  }
  std::printf("done\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main() {
  std::wstring action, title;
  int seconds = 0;
  if (!quorvane::e2e::Args("tray_icon")
           .positional("action", action)
           .positional("window title", title, false)
           .option(L"--seconds", seconds, 0, 3600)
           .parse())
    return 1;

  if (action == L"tips") return WatchTexts(seconds);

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

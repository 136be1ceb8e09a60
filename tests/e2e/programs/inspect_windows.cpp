// Prints what a user would see of the top-level windows of the Wine desktop,
// one line each, for the end-to-end tests to read:
//   top hwnd=<n> pid=<n> visible=<0|1> iconic=<0|1> class=<class> title=<text>
//   child hwnd=<n> parent=<n> visible=<0|1> enabled=<0|1> class=<class> [items=<n>] text=<text>
// (items: how many entries a list box or drop-down list holds)
//   foreground hwnd=<n>   (last: the window in front, 0 for none)
// Texts are UTF-8. With a title argument, only that window and its children.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

std::wstring Text(HWND h) {
  wchar_t buffer[1024] = {};
  GetWindowTextW(h, buffer, 1024);
  return buffer;
}

std::wstring Class(HWND h) {
  wchar_t buffer[256] = {};
  GetClassNameW(h, buffer, 256);
  return buffer;
}

std::wstring g_only;

std::string Items(HWND h) {
  const std::wstring cls = Class(h);
  UINT ask = 0;
  if (lstrcmpiW(cls.c_str(), L"ListBox") == 0) ask = LB_GETCOUNT;
  else if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0) ask = CB_GETCOUNT;
  if (ask == 0) return {};
  return " items=" + std::to_string(static_cast<long long>(SendMessageW(h, ask, 0, 0)));
}

BOOL CALLBACK Child(HWND h, LPARAM) {
  std::printf("child hwnd=%llu parent=%llu visible=%d enabled=%d class=%s%s text=%s\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)),
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetParent(h))), IsWindowVisible(h) ? 1 : 0,
              IsWindowEnabled(h) ? 1 : 0, Utf8(Class(h)).c_str(), Items(h).c_str(), Utf8(Text(h)).c_str());
  return TRUE;
}

BOOL CALLBACK Top(HWND h, LPARAM) {
  const std::wstring title = Text(h);
  if (!g_only.empty() && title != g_only) return TRUE;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  std::printf("top hwnd=%llu pid=%lu visible=%d iconic=%d class=%s title=%s\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)), static_cast<unsigned long>(pid),
              IsWindowVisible(h) ? 1 : 0, IsIconic(h) ? 1 : 0, Utf8(Class(h)).c_str(), Utf8(title).c_str());
  if (!g_only.empty()) EnumChildWindows(h, Child, 0);
  return TRUE;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv && argc > 1) g_only = argv[1];
  if (argv) LocalFree(argv);
  EnumWindows(Top, 0);
  std::printf("foreground hwnd=%llu\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetForegroundWindow())));
  std::fflush(stdout);
  return 0;
}

// Prints what a user would see of the top-level windows of the Wine desktop,
// one line each, for the end-to-end tests to read:
//   top hwnd=<n> pid=<n> visible=<0|1> iconic=<0|1> focus=<n> x=.. y=.. w=.. h=.. class=<class> title=<text>
//   child hwnd=<n> parent=<n> visible=<0|1> enabled=<0|1> x=.. y=.. w=.. h=.. class=<class> [items=<n>]
//         [checked=<0|1|2>] text=<text>
//   item hwnd=<list box> index=<i> text=<text>   (each entry of a list box, after its child line)
//   foreground hwnd=<n>   (last: the window in front, 0 for none)
// focus is the window that has the keyboard focus in the top-level window's
// thread (0: none); a top-level window's x, y, w and h are its whole
// window on the screen, frame and title bar too; a child's x and y are in
// the top-level window's client area; items: how many entries a list box or
// drop-down list holds; checked: a check box's state. Texts are UTF-8; an
// edit field's is what it holds now. With a title argument, only that
// window and its children.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_args.h"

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

std::wstring Class(HWND h);

std::wstring Text(HWND h) {
  wchar_t buffer[1024] = {};
  // GetWindowText does not ask another process's window: an edit field
  // would report the text it was made with, not what it holds now.
  DWORD_PTR got = 0;
  if (lstrcmpiW(Class(h).c_str(), L"Edit") == 0 &&
      SendMessageTimeoutW(h, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, &got))
    return buffer;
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
  if (ask != 0) return " items=" + std::to_string(static_cast<long long>(SendMessageW(h, ask, 0, 0)));
  if (lstrcmpiW(cls.c_str(), L"Button") != 0) return {};
  switch (GetWindowLongW(h, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return " checked=" + std::to_string(static_cast<long long>(SendMessageW(h, BM_GETCHECK, 0, 0)));
    default: return {};
  }
}

BOOL CALLBACK Child(HWND h, LPARAM top) {
  RECT r{};
  GetWindowRect(h, &r);
  MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(top), reinterpret_cast<POINT*>(&r), 2);
  std::printf("child hwnd=%llu parent=%llu visible=%d enabled=%d x=%ld y=%ld w=%ld h=%ld class=%s%s text=%s\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)),
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetParent(h))), IsWindowVisible(h) ? 1 : 0,
              IsWindowEnabled(h) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top, Utf8(Class(h)).c_str(),
              Items(h).c_str(), Utf8(Text(h)).c_str());
  if (lstrcmpiW(Class(h).c_str(), L"ListBox") == 0) {
    // Asked of the other process, as WM_GETTEXT is: the entries as they are held.
    const LRESULT count = SendMessageW(h, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const LRESULT length = SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length < 0) continue;
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      const LRESULT got = SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
      item.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
      std::printf("item hwnd=%llu index=%lld text=%s\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)),
                  static_cast<long long>(i), Utf8(item).c_str());
    }
  }
  return TRUE;
}

BOOL CALLBACK Top(HWND h, LPARAM) {
  const std::wstring title = Text(h);
  if (!g_only.empty() && title != g_only) return TRUE;
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(h, &pid);
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  const HWND focus = GetGUIThreadInfo(thread, &gui) ? gui.hwndFocus : nullptr;
  RECT r{};
  GetWindowRect(h, &r);
  std::printf("top hwnd=%llu pid=%lu visible=%d iconic=%d focus=%llu x=%ld y=%ld w=%ld h=%ld class=%s title=%s\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(h)), static_cast<unsigned long>(pid),
              IsWindowVisible(h) ? 1 : 0, IsIconic(h) ? 1 : 0,
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(focus)), r.left, r.top, r.right - r.left,
              r.bottom - r.top, Utf8(Class(h)).c_str(), Utf8(title).c_str());
  if (!g_only.empty()) EnumChildWindows(h, Child, reinterpret_cast<LPARAM>(h));
  return TRUE;
}

}  // namespace

int main() {
  if (!quorvane::e2e::Args("inspect_windows").positional("window title", g_only, false).parse()) return 1;
  EnumWindows(Top, 0);
  std::printf("foreground hwnd=%llu\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(GetForegroundWindow())));
  std::fflush(stdout);
  return 0;
}

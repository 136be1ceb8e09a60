// Brings a top-level window to the foreground the way a user's click would:
//   activate_window.exe "<window title>"
// Without a window manager, X focus alone does not make Wine activate a
// window once another one has been active. Exit code 2: no such window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e_args.h"

int main() {
  std::wstring title;
  if (!quorvane::e2e::Args("activate_window").positional("window title", title).parse()) return 1;
  HWND window = FindWindowW(nullptr, title.c_str());
  if (!window) return 2;
  // Attaching to the current foreground thread lifts the foreground lock.
  HWND current = GetForegroundWindow();
  DWORD mine = GetCurrentThreadId();
  DWORD theirs = current ? GetWindowThreadProcessId(current, nullptr) : 0;
  if (theirs && theirs != mine) AttachThreadInput(mine, theirs, TRUE);
  BringWindowToTop(window);
  const BOOL ok = SetForegroundWindow(window);
  SetFocus(window);
  if (theirs && theirs != mine) AttachThreadInput(mine, theirs, FALSE);
  std::printf("foreground=%d\n", GetForegroundWindow() == window ? 1 : 0);
  return ok ? 0 : 3;
}

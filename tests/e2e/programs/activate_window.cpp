// Brings a top-level window to the foreground the way a user's click would:
//   activate_window.exe "<window title>"
// Without a window manager, X focus alone does not make Wine activate a
// window once another one has been active. Exit code 2: no such window.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 1;
  HWND window = FindWindowW(nullptr, argv[1]);
  LocalFree(argv);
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

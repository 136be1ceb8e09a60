// Plays the end of the user's session to one window, as Windows does at a
// logoff: WM_QUERYENDSESSION, then WM_ENDSESSION with the answer.
//   session_end.exe "<window title>"
// Prints "query=<answer> end=sent"; exit code 2 when the window is missing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e_args.h"

int main() {
  std::wstring title;
  if (!quorvane::e2e::Args("session_end").positional("window title", title).parse()) return 1;
  HWND window = FindWindowW(nullptr, title.c_str());
  if (!window) {
    std::printf("window not found\n");
    return 2;
  }
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000, &answer);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_ENDSESSION, answer ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 10000,
                      &ignored);
  std::printf("query=%llu end=sent\n", static_cast<unsigned long long>(answer));
  std::fflush(stdout);
  return 0;
}

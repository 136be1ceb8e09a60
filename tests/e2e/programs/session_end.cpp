// Plays the end of the user's session to one window, as Windows does at a
// logoff: WM_QUERYENDSESSION, then WM_ENDSESSION with the answer.
//   session_end.exe "<window title>"
// Prints "query=<answer> end=sent"; exit code 2 when the window is missing.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 1;
  HWND window = FindWindowW(nullptr, argv[1]);
  LocalFree(argv);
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

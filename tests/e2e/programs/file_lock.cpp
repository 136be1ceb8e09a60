// Holds a file as a sync tool or a virus scanner may: open for reading and
// writing with no sharing at all, so no other program can read, write,
// replace or delete it until this one ends.
//   file_lock.exe "<path>"
// Prints "held=1" once it holds the file and then waits to be ended; prints
// "held=0 error=<code>" and exits with 2 when the file could not be opened.
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e_args.h"
#include "platform/win32/unique_handle.h"

int main() {
  std::wstring path;
  if (!quorvane::e2e::Args("file_lock").positional("path", path).parse()) return 1;
  const quorvane::platform::win32::UniqueFileHandle file(CreateFileW(
      path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    std::printf("held=0 error=%lu\n", GetLastError());
    std::fflush(stdout);
    return 2;
  }
  std::printf("held=1\n");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}

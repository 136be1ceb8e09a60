// Holds keys down through the program's own input layer, as a hold row
// does, and then dies the way it is told, with the program's handlers that
// release held keys installed:
//
//   dying_holder.exe --key VK [--scan] --how throw|crash
//
// "throw": an exception no one catches (the terminate handler); "crash": an
// access violation (the unhandled-exception filter). Prints "held" once the
// key is down, then waits a moment so the window in front has it.
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "e2e_args.h"
#include "platform/win32/crash_release.h"
#include "platform/win32/win32_input.h"

int main() {
  int vk = 0;
  bool scan = false;
  std::wstring how;
  if (!quorvane::e2e::Args("dying_holder")
           .option(L"--key", vk, 1, 254)
           .flag(L"--scan", scan)
           .option(L"--how", how)
           .parse() ||
      (how != L"throw" && how != L"crash"))
    return 2;
  quorvane::platform::win32::ReleaseKeysWhenTheProcessDies();
  // The program's filter runs, then the process ends here: Wine would start
  // its debugger for the access violation and keep the process alive.
  static LPTOP_LEVEL_EXCEPTION_FILTER programs = nullptr;
  programs = ::SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* e) -> LONG {
    if (programs) programs(e);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
  });
  quorvane::platform::win32::Win32Input input;
  const auto key = static_cast<std::uint8_t>(vk);
  if (scan) input.sendKeyInput(key, input.scanCodeOf(vk), 0, 0);
  else input.keybdEvent(key, 255, 0, 0);
  std::printf("held\n");
  std::fflush(stdout);
  ::Sleep(300);
  if (how == L"throw") throw std::runtime_error("dying on purpose");
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}

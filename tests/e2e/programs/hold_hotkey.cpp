// Holds a system-wide hotkey as another program on the desktop may:
//   hold_hotkey.exe --key <virtual-key code> --mods <mask>
// The mask as the settings file writes it: 1 Ctrl, 2 Shift, 4 Alt, 8 Win.
// Prints "held=1" once the combination is registered (or "held=0
// error=<code>" and exits with 2), then "pressed" each time it is pressed,
// until it is ended.
#include <windows.h>

#include <cstdio>

#include "e2e_args.h"

int main() {
  int key = 0;
  int mods = 0;
  if (!quorvane::e2e::Args("hold_hotkey").option(L"--key", key, 1, 254).option(L"--mods", mods, 0, 15).parse())
    return 1;
  UINT modifiers = 0;
  if (mods & 1) modifiers |= MOD_CONTROL;
  if (mods & 2) modifiers |= MOD_SHIFT;
  if (mods & 4) modifiers |= MOD_ALT;
  if (mods & 8) modifiers |= MOD_WIN;
  // No window: the presses come to this thread's queue.
  if (!::RegisterHotKey(nullptr, 1, modifiers, static_cast<UINT>(key))) {
    std::printf("held=0 error=%lu\n", ::GetLastError());
    std::fflush(stdout);
    return 2;
  }
  std::printf("held=1\n");
  std::fflush(stdout);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_HOTKEY) {
      std::printf("pressed\n");
      std::fflush(stdout);
    }
  }
  return 0;
}

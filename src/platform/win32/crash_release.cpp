#include "platform/win32/crash_release.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>

namespace quorvane::platform::win32 {

namespace {

// One word per virtual key: 0 while up; else the down bit, whether it went
// out as a scan-code input, its flags and its scan code. Process-wide on
// purpose: a crash handler gets no context.
constexpr std::uint32_t Down = 0x80000000u;
constexpr std::uint32_t ScanInput = 0x40000000u;

std::array<std::atomic<std::uint32_t>, 256>& Table() {
  static std::array<std::atomic<std::uint32_t>, 256> table{};
  return table;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS*) {
  ReleaseInjectedKeys();
  return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void OnTerminate() {
  ReleaseInjectedKeys();
  std::abort();
}

}  // namespace

void NoteInjectedKey(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, bool scanInput) {
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  const std::uint32_t word = up ? 0
                                : Down | (scanInput ? ScanInput : 0) | ((flags & KEYEVENTF_EXTENDEDKEY) << 16) | scan;
  Table()[vk].store(word, std::memory_order_relaxed);
}

void ReleaseInjectedKeys() noexcept {
  for (std::size_t vk = 0; vk < Table().size(); ++vk) {
    const std::uint32_t word = Table()[vk].exchange(0, std::memory_order_relaxed);
    if ((word & Down) == 0) continue;
    const auto scan = static_cast<std::uint16_t>(word & 0xFFFF);
    const DWORD flags = KEYEVENTF_KEYUP | ((word >> 16) & KEYEVENTF_EXTENDEDKEY);
    if ((word & ScanInput) != 0) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = static_cast<WORD>(vk);
      input.ki.wScan = scan;
      input.ki.dwFlags = flags;
      ::SendInput(1, &input, sizeof input);
    } else {
      ::keybd_event(static_cast<BYTE>(vk), static_cast<BYTE>(scan), flags, 0);
    }
  }
}

void ReleaseKeysWhenTheProcessDies() {
  ::SetUnhandledExceptionFilter(&OnUnhandledException);
  std::set_terminate(&OnTerminate);
}

}  // namespace quorvane::platform::win32

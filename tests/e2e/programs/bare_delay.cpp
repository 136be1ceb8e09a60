// The least a delayed click can cost: a low-level mouse hook that turns the
// right button into key A and, a delay later, a left click, with nothing
// else in the way. It waits the way the program's mapping thread does (one
// high-resolution waitable timer, MsgWaitForMultipleObjectsEx on it and the
// thread's messages, the thread at time-critical priority) and injects the
// click as soon as the timer fires. The delay benchmark runs it beside the
// program to tell what the program adds from what Wine and the machine cost.
//
//   bare_delay.exe --delay MS [--ready C:\r.txt] [--log C:\l.txt]
//
// The right button's press and release are swallowed. The log gets, after
// each click (so that writing it delays nothing), "t=<us> key vk=65 ...
// flags=0", "t=<us> mouse flags=2" and "... flags=4" with the moments the
// key and the click's press and release were injected, on the probe's clock.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "e2e_args.h"
#include "e2e_log.h"
#include "platform/win32/unique_handle.h"

namespace {

using quorvane::platform::win32::UniqueFileHandle;
using quorvane::platform::win32::UniqueHook;
using quorvane::platform::win32::UniqueKernelHandle;

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which older headers lack.
constexpr DWORD HighResolutionTimer = 0x00000002;
constexpr BYTE KeyA = 'A';
constexpr BYTE InjectedScanCode = 255;  // as the program sends its keys
constexpr ULONG_PTR OwnSignature = 0x42415245u;

struct Pending {
  HANDLE timer = nullptr;
  LONGLONG delay100ns = 0;
  std::int64_t keyAt = 0;
  bool waiting = false;
};

Pending* ThePending = nullptr;

LRESULT CALLBACK Hook(int code, WPARAM message, LPARAM data) {
  const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
  if (code == HC_ACTION && (event->flags & LLMHF_INJECTED) == 0) {
    if (message == WM_RBUTTONDOWN) {
      Pending& p = *ThePending;
      p.keyAt = quorvane::e2e::NowMicroseconds();
      ::keybd_event(KeyA, InjectedScanCode, 0, 0);
      ::keybd_event(KeyA, InjectedScanCode, KEYEVENTF_KEYUP, 0);
      // From the key, as the program counts its delay; a press within the
      // delay starts it afresh.
      LARGE_INTEGER due{};
      due.QuadPart = -p.delay100ns;
      ::SetWaitableTimer(p.timer, &due, 0, nullptr, nullptr, FALSE);
      p.waiting = true;
      return 1;
    }
    if (message == WM_RBUTTONUP) return 1;
  }
  return ::CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

int main() {
  int delayMs = 0;
  std::wstring readyPath, logPath;
  if (!quorvane::e2e::Args("bare_delay")
           .option(L"--delay", delayMs, 1, 100000)
           .option(L"--ready", readyPath)
           .option(L"--log", logPath)
           .parse() ||
      delayMs == 0) {
    std::fprintf(stderr, "usage: bare_delay.exe --delay MS [--ready FILE] [--log FILE]\n");
    return 2;
  }
  quorvane::e2e::LogFile log(logPath);
  MSG msg{};
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  UniqueKernelHandle timer(::CreateWaitableTimerExW(nullptr, nullptr, HighResolutionTimer, TIMER_ALL_ACCESS));
  if (!timer) timer.reset(::CreateWaitableTimerW(nullptr, FALSE, nullptr));
  if (!timer) return 3;
  Pending pending{timer.get(), static_cast<LONGLONG>(delayMs) * 10000, 0, false};
  ThePending = &pending;
  UniqueHook hook(::SetWindowsHookExW(WH_MOUSE_LL, Hook, ::GetModuleHandleW(nullptr), 0));
  if (!hook) return 3;
  if (!readyPath.empty()) {
    UniqueFileHandle ready(::CreateFileW(readyPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (ready) ::WriteFile(ready.get(), "ready\r\n", 7, &written, nullptr);
  }
  for (;;) {
    HANDLE waitFor = timer.get();
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &waitFor, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0 && pending.waiting) {
      pending.waiting = false;
      const std::int64_t downAt = quorvane::e2e::NowMicroseconds();
      ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, OwnSignature);
      const std::int64_t upAt = quorvane::e2e::NowMicroseconds();
      ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, OwnSignature);
      log.line("t=" + std::to_string(pending.keyAt) + " key vk=65 scan=255 flags=0");
      log.line("t=" + std::to_string(downAt) + " mouse flags=2");
      log.line("t=" + std::to_string(upAt) + " mouse flags=4");
    }
    // Peeking also runs the hook for the events waiting for it.
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return 0;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
}

#include "platform/win32/message_loop.h"

namespace quorvane::platform::win32 {

namespace {
void Deliver(MSG& msg, const PreTranslate& preTranslate) {
  if (preTranslate && preTranslate(msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}
}  // namespace

int RunMessageLoop(const PreTranslate& preTranslate) {
  MSG msg{};
  for (;;) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;  // only with a bad window handle: nothing more will come
    Deliver(msg, preTranslate);
  }
}

bool RunMessageLoopFor(std::chrono::milliseconds limit, int* exitCode, const PreTranslate& preTranslate) {
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(limit.count() > 0 ? limit.count() : 0);
  MSG msg{};
  for (;;) {
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        if (exitCode) *exitCode = static_cast<int>(msg.wParam);
        return true;
      }
      Deliver(msg, preTranslate);
    }
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return false;
    // Sleeps until a message or the deadline; the hook and timers are served
    // by the Peek above, which is why this waits on all input kinds.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace quorvane::platform::win32

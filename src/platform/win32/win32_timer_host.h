#pragma once
#include <windows.h>

#include <map>

#include "platform/forms/timer.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// Window timers for forms::Timer: SetTimer on a message-only window owned by
// the thread that creates the host, so every Timer event runs on that (the
// user-interface) thread from its message loop, like the hook and the
// window events, and nothing needs a lock.
class Win32TimerHost final : public forms::TimerHost {
 public:
  Win32TimerHost();
  ~Win32TimerHost() override;
  Win32TimerHost(const Win32TimerHost&) = delete;
  Win32TimerHost& operator=(const Win32TimerHost&) = delete;

  // Any write of interval or enabled restarts the countdown; a timer that is
  // disabled or has interval 0 does not run.
  void timerChanged(forms::Timer& timer) override;
  void timerDestroyed(forms::Timer& timer) override;

  // False when the message window could not be made; timers then never fire.
  bool valid() const { return static_cast<bool>(window_); }
  // Timers currently counting down (for checks).
  std::size_t runningCount() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  void onTimer(UINT_PTR id);

  struct Entry {
    UINT_PTR id = 0;
    bool running = false;
  };

  WindowClass class_;
  UniqueWindow window_;
  std::map<forms::Timer*, Entry> timers_;
  std::map<UINT_PTR, forms::Timer*> byId_;
  UINT_PTR nextId_ = 1;
};

}  // namespace quorvane::platform::win32

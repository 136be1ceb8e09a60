#pragma once
#include <windows.h>

#include <cstdint>
#include <map>

#include "platform/forms/timer.h"
#include "platform/win32/unique_handle.h"
#include "trace/trace.h"

namespace quorvane::platform::win32 {

// Timers for forms::Timer: window timers (SetTimer). Every Timer event runs
// on the thread that created the host (the user-interface thread), from its
// message loop, like the window events, so nothing the handlers touch needs
// a lock. They are as coarse as the system tick; nothing timed to the
// millisecond runs here (the mapping thread keeps its own time).
class Win32TimerHost final : public forms::TimerHost {
 public:
  // `faults`: where an exception a Timer handler lets out is reported, if anywhere.
  explicit Win32TimerHost(trace::Sink* faults = nullptr);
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
  void stop(Entry& entry);

  WindowClass class_;
  UniqueWindow window_;
  std::map<forms::Timer*, Entry> timers_;
  std::map<UINT_PTR, forms::Timer*> byId_;
  UINT_PTR nextId_ = 1;
  trace::Sink* faults_;
};

}  // namespace quorvane::platform::win32

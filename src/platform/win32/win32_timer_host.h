#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/forms/timer.h"
#include "platform/win32/unique_handle.h"
#include "trace/trace.h"

namespace quorvane::platform::win32 {

// Timers for forms::Timer. Every Timer event runs on the thread that created
// the host (the user-interface thread), from its message loop, like the hook
// and the window events, so nothing the handlers touch needs a lock.
//
// Two paths lead there. Timers that ask to be precise, with intervals up to
// kPreciseLimitMs, count down on a helper thread against the performance
// counter and post one message to the host's window when due: a window timer
// is only as good as the system tick (15.6 ms on Windows, about a millisecond
// of jitter under Wine), far too coarse for a key-to-click delay of 10 ms.
// Every other timer, and every timer when the helper cannot run, is a plain
// window timer (SetTimer).
class Win32TimerHost final : public forms::TimerHost {
 public:
  // The longest delay a user can set for the delayed click.
  static constexpr int kPreciseLimitMs = 1000;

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
  // Timers counting down on the precise path (for checks).
  std::size_t preciseCount() const;

 private:
  class DeadlineThread;

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  void onTimer(UINT_PTR id);
  void onDeadline(UINT_PTR id, std::uint64_t generation);

  struct Entry {
    UINT_PTR id = 0;
    bool running = false;
    bool precise = false;
    // Tells a posted deadline from one that the timer was re-armed past.
    std::uint64_t generation = 0;
  };
  void stop(Entry& entry);
  bool armPrecise(Entry& entry, int intervalMs);

  WindowClass class_;
  UniqueWindow window_;
  std::map<forms::Timer*, Entry> timers_;
  std::map<UINT_PTR, forms::Timer*> byId_;
  UINT_PTR nextId_ = 1;
  // Started by the first precise timer; null until then or if it cannot run.
  std::unique_ptr<DeadlineThread> deadlines_;
  bool deadlinesFailed_ = false;
  trace::Sink* faults_;
};

}  // namespace quorvane::platform::win32

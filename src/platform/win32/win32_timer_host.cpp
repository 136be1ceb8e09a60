#include "platform/win32/win32_timer_host.h"

#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {
constexpr wchar_t kClassName[] = L"QuorvaneTimerHost";
}  // namespace

Win32TimerHost::Win32TimerHost(trace::Sink* faults)
    : class_(WindowClass::ForMessages(kClassName, &Win32TimerHost::WindowProc)), faults_(faults) {
  window_.reset(
      ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this));
}

Win32TimerHost::~Win32TimerHost() {
  // The timers may outlive the host: they must not call back into it.
  for (auto& [timer, entry] : timers_) {
    if (window_ && entry.running) ::KillTimer(window_.get(), entry.id);
    timer->attachHost(nullptr);
  }
  if (window_) ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void Win32TimerHost::stop(Entry& entry) {
  if (entry.running && window_) ::KillTimer(window_.get(), entry.id);
  entry.running = false;
}

void Win32TimerHost::timerChanged(forms::Timer& timer) {
  Entry& entry = timers_[&timer];
  if (entry.id == 0) {
    entry.id = nextId_++;
    byId_[entry.id] = &timer;
  }
  if (!window_) return;
  stop(entry);
  if (!timer.running()) return;
  entry.running = ::SetTimer(window_.get(), entry.id, static_cast<UINT>(timer.interval()), nullptr) != 0;
}

void Win32TimerHost::timerDestroyed(forms::Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  stop(it->second);
  byId_.erase(it->second.id);
  timers_.erase(it);
}

std::size_t Win32TimerHost::runningCount() const {
  std::size_t n = 0;
  for (const auto& [timer, entry] : timers_) n += entry.running ? 1 : 0;
  return n;
}

void Win32TimerHost::onTimer(UINT_PTR id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) {
    // A WM_TIMER already queued for a timer that has gone since.
    if (window_) ::KillTimer(window_.get(), id);
    return;
  }
  forms::Timer* timer = it->second;
  // A WM_TIMER queued just before the timer was stopped must not fire it.
  if (!timer->running()) return;
  timer->fire();
}

LRESULT CALLBACK Win32TimerHost::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == WM_TIMER) {
    if (auto* host = reinterpret_cast<Win32TimerHost*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // A Timer event handler that throws ends that event, not the program.
      try {
        host->onTimer(static_cast<UINT_PTR>(wParam));
      } catch (...) {
        trace::WriteStoppedException(host->faults_, "a timer's handler");
      }
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32

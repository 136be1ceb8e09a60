#include "platform/win32/win32_timer_host.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "trace/stopped_exception.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace quorvane::platform::win32 {

namespace {
constexpr wchar_t kClassName[] = L"QuorvaneTimerHost";
// Posted by the helper thread: wParam the timer id, lParam its generation.
constexpr UINT kDeadlineMessage = WM_APP + 1;
// Window timers never run faster than this; the precise path keeps the rule.
constexpr int kMinimumIntervalMs = USER_TIMER_MINIMUM;

std::int64_t CounterFrequency() {
  LARGE_INTEGER f{};
  ::QueryPerformanceFrequency(&f);
  return f.QuadPart > 0 ? f.QuadPart : 1;
}

std::int64_t CounterNow() {
  LARGE_INTEGER c{};
  ::QueryPerformanceCounter(&c);
  return c.QuadPart;
}
}  // namespace

// Waits for the earliest deadline and posts it to the host's window. The
// system's waits wake up to a millisecond late (a tick on older Windows), so
// the thread sleeps until two milliseconds before the deadline and spins
// for the rest: at most that much processor time per deadline.
class Win32TimerHost::DeadlineThread {
 public:
  explicit DeadlineThread(HWND target)
      : target_(target), frequency_(CounterFrequency()), spinMargin_(frequency_ * 2 / 1000),
        wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)), timer_(MakeWaitableTimer()) {
    if (!wake_) throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
    thread_ = std::thread([this] {
      // It only waits and posts; being first to run keeps its deadlines.
      ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
      run();
    });
  }

  ~DeadlineThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    ::SetEvent(wake_.get());
    thread_.join();
  }

  DeadlineThread(const DeadlineThread&) = delete;
  DeadlineThread& operator=(const DeadlineThread&) = delete;

  std::int64_t ticksFor(int ms) const { return frequency_ * ms / 1000; }

  void arm(UINT_PTR id, std::uint64_t generation, std::int64_t due) {
    {
      std::lock_guard lock(mutex_);
      eraseLocked(id);
      due_.push_back({id, generation, due});
    }
    ::SetEvent(wake_.get());
  }

  void cancel(UINT_PTR id) {
    std::lock_guard lock(mutex_);
    // No wake-up: a thread that wakes for a cancelled deadline finds nothing.
    eraseLocked(id);
  }

 private:
  struct Due {
    UINT_PTR id;
    std::uint64_t generation;
    std::int64_t at;
  };

  static UniqueKernelHandle MakeWaitableTimer() {
    // High resolution exists from Windows 10 1803; elsewhere the plain kind.
    UniqueKernelHandle t(
        ::CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS));
    if (!t) t.reset(::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS));
    return t;
  }

  void eraseLocked(UINT_PTR id) {
    due_.erase(std::remove_if(due_.begin(), due_.end(), [id](const Due& d) { return d.id == id; }), due_.end());
  }

  // Posts what is due; returns the earliest deadline still ahead, or max.
  std::int64_t postDueLocked(std::int64_t now) {
    std::int64_t next = std::numeric_limits<std::int64_t>::max();
    for (auto it = due_.begin(); it != due_.end();) {
      if (it->at <= now) {
        ::PostMessageW(target_, kDeadlineMessage, it->id, static_cast<LPARAM>(it->generation));
        it = due_.erase(it);
      } else {
        next = std::min(next, it->at);
        ++it;
      }
    }
    return next;
  }

  void run() {
    for (;;) {
      std::int64_t next = 0;
      std::int64_t now = 0;
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        now = CounterNow();
        next = postDueLocked(now);
      }
      if (next == std::numeric_limits<std::int64_t>::max()) {
        ::WaitForSingleObject(wake_.get(), INFINITE);
      } else if (next - now > spinMargin_) {
        sleepUntil(next - spinMargin_, now);
      } else {
        // Yielding could hand the processor away for a whole time slice on a
        // busy machine; the spin is short and bounded by the margin.
        YieldProcessor();
      }
    }
  }

  // Sleeps until `at` or until arm() or the destructor wakes the thread.
  void sleepUntil(std::int64_t at, std::int64_t now) {
    const std::int64_t hundredNs = (at - now) * 10'000'000 / frequency_;
    if (timer_) {
      LARGE_INTEGER due{};
      due.QuadPart = -std::max<std::int64_t>(hundredNs, 1);  // negative: relative
      if (::SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE)) {
        const HANDLE handles[] = {wake_.get(), timer_.get()};
        ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        return;
      }
    }
    ::WaitForSingleObject(wake_.get(), static_cast<DWORD>(hundredNs / 10'000));
  }

  HWND target_;
  std::int64_t frequency_;
  std::int64_t spinMargin_;
  UniqueKernelHandle wake_;   // auto-reset: arm() and the destructor
  UniqueKernelHandle timer_;  // may be null: then plain timed waits
  std::mutex mutex_;
  std::vector<Due> due_;
  bool stop_ = false;
  std::thread thread_;
};

Win32TimerHost::Win32TimerHost(trace::Sink* faults)
    : class_(WindowClass::ForMessages(kClassName, &Win32TimerHost::WindowProc)), faults_(faults) {
  window_.reset(
      ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this));
}

Win32TimerHost::~Win32TimerHost() {
  // Joined first: nothing may post to the window once it is going.
  deadlines_.reset();
  // The timers may outlive the host: they must not call back into it.
  for (auto& [timer, entry] : timers_) {
    if (window_ && entry.running && !entry.precise) ::KillTimer(window_.get(), entry.id);
    timer->attachHost(nullptr);
  }
  if (window_) ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

void Win32TimerHost::stop(Entry& entry) {
  if (entry.running) {
    if (entry.precise) {
      if (deadlines_) deadlines_->cancel(entry.id);
    } else if (window_) {
      ::KillTimer(window_.get(), entry.id);
    }
  }
  // A deadline already posted must find the timer moved on.
  ++entry.generation;
  entry.running = false;
  entry.precise = false;
}

bool Win32TimerHost::armPrecise(Entry& entry, int intervalMs) {
  if (!deadlines_ && !deadlinesFailed_) {
    try {
      deadlines_ = std::make_unique<DeadlineThread>(window_.get());
    } catch (...) {
      // No thread or no event: window timers still work, only coarser.
      deadlinesFailed_ = true;
      if (faults_) faults_->write("precise timers unavailable: window timers instead");
    }
  }
  if (!deadlines_) return false;
  const int ms = std::max(intervalMs, kMinimumIntervalMs);
  deadlines_->arm(entry.id, entry.generation, CounterNow() + deadlines_->ticksFor(ms));
  entry.precise = true;
  entry.running = true;
  return true;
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
  if (timer.precise() && timer.interval() <= kPreciseLimitMs && armPrecise(entry, timer.interval())) return;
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

std::size_t Win32TimerHost::preciseCount() const {
  std::size_t n = 0;
  for (const auto& [timer, entry] : timers_) n += entry.running && entry.precise ? 1 : 0;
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

void Win32TimerHost::onDeadline(UINT_PTR id, std::uint64_t generation) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  forms::Timer* timer = it->second;
  Entry& entry = timers_[timer];
  // Posted before the timer was stopped, rewritten or moved to a window timer.
  if (!entry.precise || entry.generation != generation || !timer->running()) return;
  // Re-armed before the event, as a window timer keeps counting: a handler
  // that disables, rewrites or destroys the timer then cancels this.
  ++entry.generation;
  deadlines_->arm(entry.id, entry.generation,
                  CounterNow() + deadlines_->ticksFor(std::max(timer->interval(), kMinimumIntervalMs)));
  timer->fire();
}

LRESULT CALLBACK Win32TimerHost::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == WM_TIMER || msg == kDeadlineMessage) {
    if (auto* host = reinterpret_cast<Win32TimerHost*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      // A Timer event handler that throws ends that event, not the program.
      try {
        if (msg == WM_TIMER) host->onTimer(static_cast<UINT_PTR>(wParam));
        else host->onDeadline(static_cast<UINT_PTR>(wParam), static_cast<std::uint64_t>(lParam));
      } catch (...) {
        trace::WriteStoppedException(host->faults_, "a timer's handler");
      }
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32

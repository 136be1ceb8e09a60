#include "platform/win32/win32_hook_thread.h"

#include <exception>
#include <string_view>
#include <utility>

#include "platform/win32/monotonic_clock.h"
#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {
constexpr wchar_t kOwnerClassName[] = L"QuorvaneHookThreadOwner";
// To the hook thread: run the queue. To the owner's window: run the owner's queue.
constexpr UINT kRunQueue = WM_APP + 0x51;
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which older headers lack.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// Work handed over must not end the thread that runs it; what it lets out is reported.
void RunGuarded(const std::function<void()>& work, trace::Sink* faults, std::string_view where) {
  try {
    work();
  } catch (...) {
    trace::WriteStoppedException(faults, where);
  }
}

constexpr std::string_view kOnHookThread = "work on the hook thread";
constexpr std::string_view kForOwner = "work for the window's thread";
}  // namespace

Win32HookThread::Win32HookThread(trace::Sink* faults)
    : faults_(faults), ownerClass_(WindowClass::ForMessages(kOwnerClassName, &Win32HookThread::OwnerProc)) {
  ownerWindow_.reset(::CreateWindowExW(0, kOwnerClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       ::GetModuleHandleW(nullptr), this));
  std::promise<void> ready;
  std::future<void> started = ready.get_future();
  try {
    thread_ = std::thread([this, &ready] { run(&ready); });
    started.wait();
  } catch (...) {
    // No thread: the work runs on the caller's thread, as it would without
    // one, and nothing wakes it by time.
    threadId_ = 0;
  }
}

Win32HookThread::~Win32HookThread() {
  if (thread_.joinable()) {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  if (ownerWindow_) ::SetWindowLongPtrW(ownerWindow_.get(), GWLP_USERDATA, 0);
}

void Win32HookThread::run(std::promise<void>* ready) {
  threadId_ = ::GetCurrentThreadId();
  // The first look at the queue creates it: posts made after `ready` arrive.
  MSG msg{};
  ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  // Mouse events must not wait behind the rest of the desktop's threads.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  // A synchronization timer: it wakes the loop once per setting. The
  // high-resolution kind keeps a 10 ms delay from turning into 15.6.
  wakeTimer_.reset(::CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS));
  if (!wakeTimer_) wakeTimer_.reset(::CreateWaitableTimerW(nullptr, FALSE, nullptr));
  ready->set_value();
  for (;;) {
    settle();
    HANDLE timer = wakeTimer_.get();
    const DWORD woke = ::MsgWaitForMultipleObjectsEx(timer ? 1 : 0, timer ? &timer : nullptr, INFINITE, QS_ALLINPUT,
                                                     MWMO_INPUTAVAILABLE);
    if (timer && woke == WAIT_OBJECT_0 && onWake_) RunGuarded(onWake_, faults_, kOnHookThread);
    if (!handleMessages()) break;
  }
  // Whatever is still queued runs: it may remove the hook.
  runQueued();
  wakeTimer_.reset();
}

bool Win32HookThread::handleMessages() {
  // Peeking also runs the low-level hook for the events waiting for it.
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    if (msg.hwnd == nullptr && msg.message == kRunQueue) {
      runQueued();
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return true;
}

void Win32HookThread::settle() {
  if (onSettle_) RunGuarded(onSettle_, faults_, kOnHookThread);
  const std::function<bool()>* question = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (waitingFor_ == nullptr || waitOver_) return;
    // It stays valid: its owner waits until the wait is over.
    question = waitingFor_;
  }
  // A question that throws ends the wait rather than the thread.
  bool over = true;
  try {
    over = (*question)();
  } catch (...) {
    trace::WriteStoppedException(faults_, kOnHookThread);
  }
  if (!over) return;
  {
    std::lock_guard lock(mutex_);
    waitOver_ = true;
  }
  waitEnded_.notify_all();
}

std::int64_t Win32HookThread::now() const { return MonotonicMicros(); }

void Win32HookThread::wakeAt(std::optional<std::int64_t> when) {
  if (!wakeTimer_) return;
  if (!when) {
    ::CancelWaitableTimer(wakeTimer_.get());
    return;
  }
  // Relative, in 100 ns units; a moment already past fires at once.
  const std::int64_t wait = *when - MonotonicMicros();
  LARGE_INTEGER due{};
  due.QuadPart = wait > 0 ? -wait * 10 : -1;
  ::SetWaitableTimer(wakeTimer_.get(), &due, 0, nullptr, nullptr, FALSE);
}

void Win32HookThread::runQueued() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(queue_);
  }
  for (const auto& item : work) RunGuarded(item, faults_, kOnHookThread);
}

void Win32HookThread::post(std::function<void()> work) {
  if (!thread_.joinable() || onHookThread()) {
    RunGuarded(work, faults_, kOnHookThread);
    return;
  }
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = queue_.empty();
    queue_.push_back(std::move(work));
  }
  // One message wakes the thread for everything queued before it runs.
  if (first) ::PostThreadMessageW(threadId_, kRunQueue, 0, 0);
}

void Win32HookThread::call(const std::function<void()>& work) {
  if (!thread_.joinable() || onHookThread()) {
    work();
    return;
  }
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  post([&work, &done] {
    try {
      work();
      done.set_value();
    } catch (...) {
      done.set_exception(std::current_exception());
    }
  });
  finished.get();
}

void Win32HookThread::waitUntil(const std::function<bool()>& done) {
  if (!thread_.joinable() || onHookThread()) {
    // Nothing else would ever settle: asked once.
    (void)done();
    return;
  }
  std::unique_lock lock(mutex_);
  waitingFor_ = &done;
  waitOver_ = false;
  lock.unlock();
  // Settles at least once more after the wait is known.
  post([] {});
  lock.lock();
  waitEnded_.wait(lock, [this] { return waitOver_; });
  waitingFor_ = nullptr;
}

void Win32HookThread::postToOwner(std::function<void()> work) {
  bool first = false;
  {
    std::lock_guard lock(ownerMutex_);
    first = ownerQueue_.empty();
    ownerQueue_.push_back(std::move(work));
  }
  if (first && ownerWindow_) ::PostMessageW(ownerWindow_.get(), kRunQueue, 0, 0);
}

void Win32HookThread::runOwnerQueue() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(ownerMutex_);
    work.swap(ownerQueue_);
  }
  for (const auto& item : work) RunGuarded(item, faults_, kForOwner);
}

LRESULT CALLBACK Win32HookThread::OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == kRunQueue) {
    if (auto* self = reinterpret_cast<Win32HookThread*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
      self->runOwnerQueue();
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32

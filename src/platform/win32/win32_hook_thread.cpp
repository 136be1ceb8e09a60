#include "platform/win32/win32_hook_thread.h"

#include <exception>
#include <string_view>
#include <utility>

#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {
constexpr wchar_t kOwnerClassName[] = L"QuorvaneHookThreadOwner";
// To the hook thread: run the queue. To the owner's window: run the owner's queue.
constexpr UINT kRunQueue = WM_APP + 0x51;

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
    // No thread: the work runs on the caller's thread, as it would without one.
    threadId_ = 0;
    timers_ = std::make_unique<Win32TimerHost>(faults_);
  }
}

Win32HookThread::~Win32HookThread() {
  if (thread_.joinable()) {
    ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  } else {
    timers_.reset();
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
  timers_ = std::make_unique<Win32TimerHost>(faults_);
  ready->set_value();
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.hwnd == nullptr && msg.message == kRunQueue) {
      runQueued();
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  // Whatever is still queued runs: it may remove the hook.
  runQueued();
  timers_.reset();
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

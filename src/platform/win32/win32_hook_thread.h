#pragma once
#include <windows.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/hook_thread.h"
#include "platform/win32/unique_handle.h"
#include "trace/trace.h"

namespace quorvane::platform::win32 {

// The hook's own thread: a message loop that runs handed-over work and the
// low-level hook installed from that work (the system calls a hook on the
// thread that installed it), and that sleeps in MsgWaitForMultipleObjectsEx
// on its messages and one waitable timer, a high-resolution one where the
// system has it. The owner (the thread that created this object) hears back
// through a message-only window of its own.
class Win32HookThread final : public platform::HookThread {
 public:
  // `faults`: where an exception that handed-over work lets out is reported, if anywhere.
  explicit Win32HookThread(trace::Sink* faults = nullptr);
  ~Win32HookThread() override;
  Win32HookThread(const Win32HookThread&) = delete;
  Win32HookThread& operator=(const Win32HookThread&) = delete;

  void post(std::function<void()> work) override;
  void call(const std::function<void()>& work) override;
  void waitUntil(const std::function<bool()>& done) override;
  void postToOwner(std::function<void()> work) override;
  std::int64_t now() const override;
  void setWakeHandler(std::function<void()> handler) override { onWake_ = std::move(handler); }
  void setSettleHandler(std::function<void()> handler) override { onSettle_ = std::move(handler); }
  void wakeAt(std::optional<std::int64_t> when) override;

  // The thread's id (0 when it could not start; work then runs on the caller).
  DWORD threadId() const { return threadId_; }

 private:
  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  void run(std::promise<void>* ready);
  // One turn of the loop's work: the wake-up if it came, then every message.
  // False once the thread is asked to end.
  bool handleMessages();
  void runQueued();
  void settle();
  void runOwnerQueue();
  bool onHookThread() const { return ::GetCurrentThreadId() == threadId_; }

  trace::Sink* faults_;
  WindowClass ownerClass_;
  UniqueWindow ownerWindow_;
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::mutex ownerMutex_;
  std::vector<std::function<void()>> ownerQueue_;
  // Used on the hook thread only.
  UniqueKernelHandle wakeTimer_;
  std::function<void()> onWake_;
  std::function<void()> onSettle_;
  DWORD threadId_ = 0;
  std::thread thread_;
  // The owner's wait, asked after each settle; guarded by mutex_.
  const std::function<bool()>* waitingFor_ = nullptr;
  bool waitOver_ = false;
  std::condition_variable waitEnded_;
};

}  // namespace quorvane::platform::win32

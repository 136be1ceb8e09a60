#pragma once
#include <cstdint>
#include <functional>
#include <optional>

namespace quorvane::platform {

// A thread of the program's own that runs the low-level mouse hook and the
// mapping's work and nothing else, so that no mouse event on the desktop
// waits for whatever the window's thread is doing (filling a long list,
// saving a large file). The window hands work over and hears back through
// the owner's message loop; the hook thread never waits for the window.
//
// Time is data on this thread: the hook stamps each event with now(), and
// the thread sleeps until its messages or the one moment set with wakeAt(),
// whichever comes first.
class HookThread {
 public:
  virtual ~HookThread() = default;

  // Runs `work` on the hook thread after everything handed over before, and
  // returns at once.
  virtual void post(std::function<void()> work) = 0;
  // Runs `work` on the hook thread and waits until it has run: for the
  // window's rare questions. It cannot deadlock, as the hook thread never
  // waits for the window.
  virtual void call(const std::function<void()>& work) = 0;
  // From the owner's thread: returns once `done`, asked on the hook thread
  // each time that thread has settled, holds. The hook thread must make it
  // hold within a bound of its own (a wake-up it has set), as the caller
  // waits without one: for the end of the program, which must let the hook
  // see a held button's release first.
  virtual void waitUntil(const std::function<bool()>& done) = 0;
  // Runs `work` later on the thread that created this object, from its
  // message loop (from either thread: the hook thread reports back this way,
  // and the window puts off what must wait until its loop runs).
  virtual void postToOwner(std::function<void()> work) = 0;

  // Microseconds on a monotonic clock, the one the hook's events carry.
  virtual std::int64_t now() const = 0;
  // Set on the hook thread. The wake handler runs there once the moment set
  // with wakeAt() has come; the settle handler runs there every time the
  // thread has handled what woke it (hook events, handed-over work, the
  // wake-up), just before it waits again: the place to look at what changed
  // and to set the next wake-up.
  virtual void setWakeHandler(std::function<void()> handler) = 0;
  virtual void setSettleHandler(std::function<void()> handler) = 0;
  // From the hook thread: the next wake-up (replacing the last), or none.
  // A moment already past wakes the thread at once.
  virtual void wakeAt(std::optional<std::int64_t> when) = 0;
};

}  // namespace quorvane::platform

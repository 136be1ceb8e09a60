#pragma once
#include <functional>

#include "platform/forms/timer.h"

namespace quorvane::platform {

// A thread of the program's own that runs the low-level mouse hook and the
// mapping's work and nothing else, so that no mouse event on the desktop
// waits for whatever the window's thread is doing (filling a long list,
// saving a large file). The window hands work over and hears back through
// the owner's message loop; the hook thread never waits for the window.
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
  // Runs `work` later on the thread that created this object, from its
  // message loop (from either thread: the hook thread reports back this way,
  // and the window puts off what must wait until its loop runs).
  virtual void postToOwner(std::function<void()> work) = 0;
  // Timers that fire on the hook thread; precise ones count against the
  // high-resolution clock. Set them only from the hook thread.
  virtual forms::TimerHost& timers() = 0;
};

}  // namespace quorvane::platform

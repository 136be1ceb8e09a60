#pragma once
#include <deque>
#include <functional>

#include "platform/forms/timer.h"
#include "platform/hook_thread.h"

namespace quorvane::sim {

// The hook's thread on the simulated desktop. There is one real thread, so
// handed-over work runs at once unless a test holds it back to show what
// happens in between: `holdWork` keeps posted work queued until runWork()
// (the hook thread busy or not yet scheduled), `holdOwnerPosts` keeps what
// the hook thread sends back until deliverToOwner() (the window's thread busy).
// Its timers are the desktop's virtual clock.
class SimHookThread : public platform::HookThread {
 public:
  explicit SimHookThread(forms::TimerHost& clock) : clock_(clock) {}

  void post(std::function<void()> work) override {
    if (holdWork) work_.push_back(std::move(work));
    else work();
  }
  void call(const std::function<void()>& work) override {
    runWork();
    work();
  }
  void postToOwner(std::function<void()> work) override {
    if (holdOwnerPosts) owner_.push_back(std::move(work));
    else work();
  }
  forms::TimerHost& timers() override { return clock_; }

  void runWork() {
    while (!work_.empty()) {
      auto next = std::move(work_.front());
      work_.pop_front();
      next();
    }
  }
  void deliverToOwner() {
    while (!owner_.empty()) {
      auto next = std::move(owner_.front());
      owner_.pop_front();
      next();
    }
  }
  std::size_t pendingWork() const { return work_.size(); }
  std::size_t pendingOwnerPosts() const { return owner_.size(); }

  bool holdWork = false;
  bool holdOwnerPosts = false;

 private:
  forms::TimerHost& clock_;
  std::deque<std::function<void()>> work_;
  std::deque<std::function<void()>> owner_;
};

}  // namespace quorvane::sim

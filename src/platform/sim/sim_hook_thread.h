#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "platform/forms/timer.h"
#include "platform/hook_thread.h"
#include "platform/sim/sim_clock.h"

namespace quorvane::sim {

// The hook's thread on the simulated desktop. There is one real thread, so
// handed-over work runs at once unless a test holds it back to show what
// happens in between: `holdWork` keeps posted work queued until runWork()
// (the hook thread busy or not yet scheduled), `holdOwnerPosts` keeps what
// the hook thread sends back until deliverToOwner() (the window's thread busy).
// Its clock is the desktop's virtual clock (a millisecond is 1000 of its
// microseconds); the wake-up is a timer on it. The settle handler runs after
// each piece of work, each wake-up and, through settle(), after each event
// the simulated hook chain delivered.
class SimHookThread : public platform::HookThread {
 public:
  explicit SimHookThread(SimClock& clock) : clock_(clock) {
    wake_.attachHost(&clock_);
    wake_.onTimer = [this] {
      wake_.setEnabled(false);
      if (onWake_) onWake_();
      settle();
    };
  }

  void post(std::function<void()> work) override {
    if (holdWork) {
      work_.push_back(std::move(work));
      return;
    }
    work();
    settle();
  }
  void call(const std::function<void()>& work) override {
    ++calls;
    runWork();
    work();
    settle();
  }
  // The owner's thread waits: the test's user acts meanwhile
  // (`whileOwnerWaits`, run once), then time runs on to each wake-up the
  // thread sets until `done` holds. A wait the thread set no wake-up to
  // end is counted in `endlessWaits` and given up, where the program would hang.
  void waitUntil(const std::function<bool()>& done) override {
    ++waits;
    runWork();
    while (!done()) {
      if (whileOwnerWaits) {
        const std::function<void()> act = std::move(whileOwnerWaits);
        whileOwnerWaits = {};
        act();
        settle();
        continue;
      }
      if (!wakeAt_) {
        ++endlessWaits;
        return;
      }
      // The window's timers fire on the way too, where the real ones would wait.
      clock_.advanceTo((*wakeAt_ + 999) / 1000);
    }
  }
  void postToOwner(std::function<void()> work) override {
    if (holdOwnerPosts) owner_.push_back(std::move(work));
    else work();
  }
  std::int64_t now() const override { return clock_.now() * 1000; }
  void setWakeHandler(std::function<void()> handler) override { onWake_ = std::move(handler); }
  void setSettleHandler(std::function<void()> handler) override { onSettle_ = std::move(handler); }
  void wakeAt(std::optional<std::int64_t> when) override {
    wakeAt_ = when;
    if (!when) {
      wake_.setEnabled(false);
      return;
    }
    // Whole virtual milliseconds, never early; a moment already past wakes at the next one.
    const std::int64_t wait = (*when - now() + 999) / 1000;
    wake_.setInterval(static_cast<int>(wait < 1 ? 1 : wait));
    wake_.setEnabled(true);
  }

  // The thread has handled an event: the settle handler runs (unless the
  // thread is held busy).
  void settle() {
    if (holdWork || !onSettle_) return;
    if (settling_) {
      settleAgain_ = true;
      return;
    }
    settling_ = true;
    do {
      settleAgain_ = false;
      onSettle_();
    } while (settleAgain_);
    settling_ = false;
  }

  void runWork() {
    while (!work_.empty()) {
      auto next = std::move(work_.front());
      work_.pop_front();
      next();
    }
    settle();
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
  // The moment the thread will next wake, as last set.
  std::optional<std::int64_t> wakeTime() const { return wakeAt_; }

  bool holdWork = false;
  bool holdOwnerPosts = false;
  // How often a caller waited for the thread.
  int calls = 0;
  int waits = 0;
  int endlessWaits = 0;
  std::function<void()> whileOwnerWaits;

 private:
  SimClock& clock_;
  forms::Timer wake_{"hookThreadWake"};
  std::function<void()> onWake_;
  std::function<void()> onSettle_;
  std::optional<std::int64_t> wakeAt_;
  bool settling_ = false;
  bool settleAgain_ = false;
  std::deque<std::function<void()>> work_;
  std::deque<std::function<void()>> owner_;
};

}  // namespace quorvane::sim

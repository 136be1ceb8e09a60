#pragma once
#include <cstdint>
#include <vector>

#include "platform/forms/timer.h"

namespace quorvane::sim {

// Virtual milliseconds. Timers attached to the clock fire when time is
// advanced past their due time, in due order, each on its own interval.
class SimClock : public forms::TimerHost {
 public:
  ~SimClock() override;

  std::int64_t now() const { return now_; }
  // Moves time forward by `ms`, firing every timer that falls due on the way.
  void advance(std::int64_t ms);
  void advanceTo(std::int64_t when);
  // The next time a timer falls due, or -1 when none runs.
  std::int64_t nextDue() const;

  void timerChanged(forms::Timer& timer) override;
  void timerDestroyed(forms::Timer& timer) override;

  // Creates nothing: attaches an existing timer (same as timer.attachHost(this)).
  void attach(forms::Timer& timer) { timer.attachHost(this); }

 private:
  struct Entry {
    forms::Timer* timer;
    std::int64_t due;
    std::uint64_t order;  // ties fire in the order the timers were (re)armed
  };
  std::vector<Entry> entries_;
  std::int64_t now_ = 0;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace quorvane::sim

#include "platform/sim/sim_clock.h"

#include <algorithm>

namespace quorvane::sim {

SimClock::~SimClock() {
  for (auto& e : entries_) e.timer->attachHost(nullptr);
}

void SimClock::timerChanged(forms::Timer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
  if (timer.running()) entries_.push_back({&timer, now_ + timer.interval(), nextOrder_++});
}

void SimClock::timerDestroyed(forms::Timer& timer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

std::int64_t SimClock::nextDue() const {
  std::int64_t best = -1;
  for (const auto& e : entries_)
    if (best < 0 || e.due < best) best = e.due;
  return best;
}

void SimClock::advance(std::int64_t ms) { advanceTo(now_ + ms); }

void SimClock::advanceTo(std::int64_t when) {
  for (;;) {
    auto it = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == entries_.end() || it->due > when) break;
    now_ = it->due;
    forms::Timer* timer = it->timer;
    // Re-arm before firing, so a handler that disables or re-arms the timer wins.
    it->due += timer->interval();
    it->order = nextOrder_++;
    timer->fire();
  }
  if (when > now_) now_ = when;
}

}  // namespace quorvane::sim

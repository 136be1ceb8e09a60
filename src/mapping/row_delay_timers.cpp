#include "mapping/row_delay_timers.h"

namespace quorvane::mapping {

RowDelayTimers::RowDelayTimers() {
  for (int row = 0; row < engine::RowCount; ++row) {
    auto timer = std::make_unique<forms::Timer>("rowDelay", row);
    timer->setPrecise(true);
    timer->setInterval(1);
    timer->setEnabled(false);
    forms::Timer* raw = timer.get();
    timer->onTimer = [this, raw, row] {
      raw->setEnabled(false);
      if (onExpired_) onExpired_(row);
    };
    timers_[static_cast<std::size_t>(row)] = std::move(timer);
  }
}

void RowDelayTimers::attach(forms::TimerHost& host, std::function<void(int row)> onExpired) {
  onExpired_ = std::move(onExpired);
  for (auto& timer : timers_) timer->attachHost(&host);
}

void RowDelayTimers::startDelay(int row, int milliseconds) {
  if (row < 0 || row >= engine::RowCount) return;
  forms::Timer& timer = *timers_[static_cast<std::size_t>(row)];
  timer.setInterval(milliseconds);
  timer.setEnabled(true);
}

}  // namespace quorvane::mapping

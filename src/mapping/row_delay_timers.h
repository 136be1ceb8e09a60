#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/engine_ports.h"
#include "engine/mapping_types.h"
#include "platform/forms/timer.h"

namespace quorvane::mapping {

// One one-shot timer per row for the click that follows the row's key after
// the delay. Starting a running countdown restarts it, so pressing twice
// within the delay gives one click. The delay is what the user tunes, so
// these timers are timed precisely.
class RowDelayTimers final : public engine::DelayScheduler {
 public:
  RowDelayTimers();
  void attach(forms::TimerHost& host, std::function<void(int row)> onExpired);

  void startDelay(int row, int milliseconds) override;
  const forms::Timer& timer(int row) const { return *timers_.at(static_cast<std::size_t>(row)); }

 private:
  std::array<std::unique_ptr<forms::Timer>, engine::RowCount> timers_;
  std::function<void(int)> onExpired_;
};

}  // namespace quorvane::mapping

#pragma once
#include <functional>
#include <string>

namespace quorvane::forms {

class Timer;

// Whatever makes timers tick: window timers on Windows, the virtual clock of
// the simulated desktop. It is told every time a timer's interval or enabled
// state is written; as with the toolkit's timers, either write restarts the
// countdown.
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  virtual void timerChanged(Timer& timer) = 0;
  virtual void timerDestroyed(Timer& timer) = 0;
};

class Timer {
 public:
  Timer(std::string name, int index = -1, TimerHost* host = nullptr)
      : name_(std::move(name)), index_(index), host_(host) {}
  ~Timer() {
    if (host_) host_->timerDestroyed(*this);
  }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  int index() const { return index_; }

  int interval() const { return interval_; }
  void setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    if (host_) host_->timerChanged(*this);
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) {
    enabled_ = on;
    if (host_) host_->timerChanged(*this);
  }
  // Ticking: enabled with an interval above 0.
  bool running() const { return enabled_ && interval_ > 0; }

  void attachHost(TimerHost* host) {
    host_ = host;
    if (host_) host_->timerChanged(*this);
  }

  std::function<void()> onTimer;
  // Called by the host when the interval has run out.
  void fire() {
    if (onTimer) onTimer();
  }

 private:
  std::string name_;
  int index_;
  TimerHost* host_;
  int interval_ = 0;
  bool enabled_ = false;
};

}  // namespace quorvane::forms

#pragma once
#include <string_view>

namespace quorvane::trace {

// Where the program's diagnostic lines go: hook installed and removed, the
// watchdog's re-installs, the gate's decisions, failed system calls and
// exceptions stopped at the system's boundary. A player turns it on to
// report a fault. write() may be called from any thread, the hook's
// included: it never blocks and never touches a file itself.
class Sink {
 public:
  virtual ~Sink() = default;
  // One line, without its line break. Dropped while the log is off.
  virtual void write(std::string_view line) = 0;
};

// A sink that keeps nothing: for programs and tests that want no log.
class Discard final : public Sink {
 public:
  void write(std::string_view) override {}
};

}  // namespace quorvane::trace

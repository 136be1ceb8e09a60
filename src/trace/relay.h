#pragma once
#include <atomic>
#include <string_view>

#include "trace/trace.h"

namespace quorvane::trace {

// A sink for code that exists before the log does (the platform's objects,
// made before the window that owns the log): it passes every line on to the
// sink it is pointed at, and drops lines while it points nowhere.
class Relay final : public Sink {
 public:
  // Any thread; never blocks, never allocates.
  void write(std::string_view line) override;
  // Lines go to `target` from now on (nullptr: nowhere). Returns once no
  // line is still on its way to the previous target, which may then go.
  void passTo(Sink* target) noexcept;

 private:
  std::atomic<Sink*> target_{nullptr};
  // Writes under way, counted by the turn they began in: passTo() starts a
  // new turn and waits only for the writes of the turn before, so writers
  // that keep coming cannot hold it up.
  std::atomic<unsigned> turn_{0};
  std::atomic<int> writing_[2] = {0, 0};
};

// Points a relay at a sink for as long as it lives.
class RelayScope {
 public:
  RelayScope(Relay& relay, Sink& target) : relay_(relay) { relay_.passTo(&target); }
  ~RelayScope() { relay_.passTo(nullptr); }
  RelayScope(const RelayScope&) = delete;
  RelayScope& operator=(const RelayScope&) = delete;

 private:
  Relay& relay_;
};

}  // namespace quorvane::trace

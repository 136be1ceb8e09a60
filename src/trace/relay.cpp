#include "trace/relay.h"

#include <thread>

namespace quorvane::trace {

void Relay::write(std::string_view line) {
  // Counted in a turn before the target is read: passTo() then sees this
  // write under way, or the write sees the target passTo() set.
  unsigned turn = turn_.load();
  for (;;) {
    writing_[turn & 1].fetch_add(1);
    const unsigned now = turn_.load();
    if (now == turn) break;
    // A new turn began meanwhile: counted in the right one instead.
    writing_[turn & 1].fetch_sub(1);
    turn = now;
  }
  if (Sink* target = target_.load()) target->write(line);
  writing_[turn & 1].fetch_sub(1);
}

void Relay::passTo(Sink* target) noexcept {
  target_.store(target);
  const unsigned before = turn_.fetch_add(1);
  // A write is a few instructions and never waits, so this wait is short.
  while (writing_[before & 1].load() != 0) std::this_thread::yield();
}

}  // namespace quorvane::trace

// What the platform's catch sites at the system's boundary use: the relay
// that reaches the log once it exists, and the line an exception stopped
// there leaves.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "trace/relay.h"
#include "trace/stopped_exception.h"

namespace {

using quorvane::trace::Relay;
using quorvane::trace::RelayScope;
using quorvane::trace::Sink;
using quorvane::trace::WriteStoppedException;

class Recorder final : public Sink {
 public:
  void write(std::string_view line) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(Relay, PassesLinesOnOnlyWhileItPointsAtASink) {
  Relay relay;
  Recorder first;
  Recorder second;
  relay.write("before any sink");
  {
    RelayScope scope(relay, first);
    relay.write("one");
    relay.passTo(&second);
    relay.write("two");
  }
  relay.write("after the scope");
  EXPECT_EQ(first.lines(), std::vector<std::string>{"one"});
  EXPECT_EQ(second.lines(), std::vector<std::string>{"two"});
}

// A thread keeps writing while sinks are taken away and destroyed, round
// after round: once passTo() has returned, no write may still reach the
// sink that went (the sanitizers see a write into freed memory).
TEST(Relay, ASinkTakenAwayMayGoAtOnceWhileOthersWrite) {
  Relay relay;
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop.load()) relay.write("busy");
  });
  for (int round = 0; round < 50; ++round) {
    auto sink = std::make_unique<Recorder>();
    relay.passTo(sink.get());
    while (sink->count() == 0) std::this_thread::yield();
    relay.passTo(nullptr);
    sink.reset();
  }
  stop.store(true);
  writer.join();
}

// Throws `thrown` and lets the boundary's handler write its line to `sink`.
template <typename Throw>
void StopAtTheBoundary(Sink* sink, Throw thrown) noexcept {
  try {
    thrown();
  } catch (...) {
    WriteStoppedException(sink, "the mouse hook");
  }
}

TEST(StoppedException, SaysWhereAndWhat) {
  struct Case {
    const char* name;
    void (*thrown)();
    std::string line;
  };
  const Case cases[] = {
      {"a standard exception", [] { throw std::runtime_error("no such window"); },
       "exception stopped in the mouse hook: no such window"},
      {"out of memory", [] { throw std::bad_alloc(); }, "exception stopped in the mouse hook: std::bad_alloc"},
      {"not a standard exception", [] { throw 42; },
       "exception stopped in the mouse hook: an exception of no standard type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder sink;
    StopAtTheBoundary(&sink, c.thrown);
    EXPECT_EQ(sink.lines(), std::vector<std::string>{c.line});
  }
}

TEST(StoppedException, AVeryLongWhatIsCutAndNoSinkIsFine) {
  Recorder sink;
  StopAtTheBoundary(&sink, [] { throw std::runtime_error(std::string(5000, 'w')); });
  ASSERT_EQ(sink.lines().size(), 1u);
  EXPECT_EQ(sink.lines()[0].size(), 400u);
  EXPECT_EQ(sink.lines()[0].rfind("exception stopped in the mouse hook: www", 0), 0u);
  StopAtTheBoundary(nullptr, [] { throw std::runtime_error("nobody listens"); });
}

}  // namespace

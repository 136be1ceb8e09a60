// The diagnostic log is written from the mouse hook and from the catch sites
// at the system's boundary: writing a line, into a queue with room or a full
// one, through the relay or as a stopped exception, allocates nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "counting_new.h"
#include "platform/log_output.h"
#include "trace/diagnostic_log.h"
#include "trace/relay.h"
#include "trace/stopped_exception.h"

namespace quorvane::testing {
namespace {

// An output whose writer never runs: the lines stay queued.
struct IdleOutput final : platform::LogOutput {
  platform::LogTime now() noexcept override { return {2026, 1, 2, 3, 4, 5, 6}; }
  std::optional<std::uint64_t> fileSize(const std::string&) override { return std::nullopt; }
  bool append(const std::string&, std::string_view) override { return true; }
  bool replace(const std::string&, const std::string&) override { return true; }
  bool startWriter(std::function<void()>) override { return true; }
  void wakeWriter() noexcept override { ++wakes; }
  void stopWriter() override {}
  long wakes = 0;
};

TEST(TraceAllocations, WritingALineAllocatesNothing) {
  IdleOutput output;
  trace::DiagnosticLog log(output, "Quorvane.log", {.fileBytes = 1024 * 1024, .queuedLines = 4});
  log.setOn(true);
  trace::Relay relay;
  relay.passTo(&log);
  const long before = AllocationCount();
  // Past the queue's room: the later lines are dropped, as cheaply.
  for (int i = 0; i < 8; ++i) log.write("gate open for C:\\Games\\war3.exe (process 4242)");
  relay.write("hook installed");
  EXPECT_EQ(AllocationCount(), before);
  EXPECT_GT(log.dropped(), 0u) << "the full queue was reached";
  EXPECT_EQ(output.wakes, 10);
  try {
    throw std::runtime_error("thrown in the hook");
  } catch (...) {
    const long inHandler = AllocationCount();
    trace::WriteStoppedException(&relay, "the mouse hook");
    EXPECT_EQ(AllocationCount(), inHandler);
  }
  relay.passTo(nullptr);
}

}  // namespace
}  // namespace quorvane::testing

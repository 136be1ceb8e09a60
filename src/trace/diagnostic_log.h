#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log_output.h"
#include "trace/line_queue.h"
#include "trace/rotating_file.h"
#include "trace/trace.h"

namespace quorvane::trace {

// The log's file name, in the program's folder beside its settings file.
inline constexpr std::string_view LogFileName = "Quorvane.log";

// The diagnostic log: lines from any thread, each stamped with the local
// time as it is written, queued and put into the file by a writer of the
// platform's on a thread of its own. Off, it keeps nothing and the file is
// left alone. Nothing here ever blocks a thread that writes, throws at it or
// shows the user anything: a line that cannot be queued or written is
// dropped and counted, and the next line that reaches the file says how many
// went missing.
class DiagnosticLog final : public Sink {
 public:
  struct Limits {
    // Past this the file starts afresh, the previous one kept beside it.
    std::uint64_t fileBytes = 1024 * 1024;
    // Lines waiting for the writer; more are dropped.
    std::size_t queuedLines = 256;
  };

  DiagnosticLog(platform::LogOutput& output, std::string path, Limits limits);
  DiagnosticLog(platform::LogOutput& output, std::string path) : DiagnosticLog(output, std::move(path), Limits{}) {}
  // A log that is on writes what it has queued before it goes.
  ~DiagnosticLog() override;
  DiagnosticLog(const DiagnosticLog&) = delete;
  DiagnosticLog& operator=(const DiagnosticLog&) = delete;

  // Any thread, the hook's included: never blocks, never allocates.
  void write(std::string_view line) override;

  // On the owner's thread. On: the writer starts, and the first line says
  // the log is on. Off: a last line says so, what is queued is written and
  // the writer ends. A writer that cannot start leaves the log off.
  void setOn(bool on);
  bool on() const { return on_.load(std::memory_order_acquire); }

  // Lines lost so far: dropped by a full queue or by a failed write.
  std::uint64_t dropped() const { return queue_.dropped() + lostWriting_.load(std::memory_order_relaxed); }
  const std::string& path() const { return file_.path(); }

 private:
  // The writer's work: everything queued into the file, then the count of
  // lines lost since the last count that reached it.
  void drain() noexcept;

  platform::LogOutput& output_;
  LineQueue queue_;
  RotatingFile file_;
  std::atomic<bool> on_{false};
  bool writerRunning_ = false;
  std::atomic<std::uint64_t> lostWriting_{0};
  // Lost lines the file has been told of; the writer's thread only.
  std::uint64_t reportedLost_ = 0;
};

}  // namespace quorvane::trace

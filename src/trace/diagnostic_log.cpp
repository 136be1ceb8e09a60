#include "trace/diagnostic_log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace quorvane::trace {

namespace {

// "2026-03-14 09:26:53.589 text", and the line break Notepad expects.
std::string FileLine(const platform::LogTime& t, std::string_view text, bool cut) {
  char stamp[32];
  const int n = std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", unsigned{t.year},
                              unsigned{t.month}, unsigned{t.day}, unsigned{t.hour}, unsigned{t.minute},
                              unsigned{t.second}, unsigned{t.millisecond});
  std::string line(stamp, n > 0 ? static_cast<std::size_t>(n) : 0);
  line += text;
  if (cut) line += "...";
  line += "\r\n";
  return line;
}

}  // namespace

DiagnosticLog::DiagnosticLog(platform::LogOutput& output, std::string path, Limits limits)
    : output_(output), queue_(limits.queuedLines), file_(output, std::move(path), limits.fileBytes) {}

DiagnosticLog::~DiagnosticLog() {
  if (!writerRunning_) return;
  write("log stopped");
  on_.store(false, std::memory_order_release);
  output_.stopWriter();
}

void DiagnosticLog::write(std::string_view line) {
  if (!on()) return;
  queue_.push(output_.now(), line);
  // Woken even when the line was dropped: the writer makes room.
  output_.wakeWriter();
}

void DiagnosticLog::setOn(bool on) {
  if (on == writerRunning_) return;
  if (on) {
    if (!output_.startWriter([this] { drain(); })) return;
    writerRunning_ = true;
    on_.store(true, std::memory_order_release);
    write("log started");
  } else {
    write("log stopped");
    on_.store(false, std::memory_order_release);
    writerRunning_ = false;
    output_.stopWriter();
  }
}

void DiagnosticLog::drain() noexcept {
  // Taken from the queue and not yet in the file: lost if formatting fails.
  std::size_t inHand = 0;
  try {
    std::vector<std::string> batch;
    QueuedLine line;
    for (;;) {
      // At most a queue's worth at a time: lines that keep coming are taken in the next round.
      batch.clear();
      while (batch.size() < queue_.capacity() && queue_.pop(line)) {
        ++inHand;
        batch.push_back(FileLine(line.stamp, line.text(), line.cut));
      }
      if (batch.empty()) break;
      lostWriting_.fetch_add(file_.write(batch), std::memory_order_relaxed);
      inHand = 0;
    }
    const std::uint64_t lost = dropped();
    if (lost > reportedLost_) {
      const std::string note[] = {
          FileLine(output_.now(), "lines dropped: " + std::to_string(lost - reportedLost_), false)};
      // Told once it reaches the file; until then the count grows.
      if (file_.write(note) == 0) reportedLost_ = lost;
    }
  } catch (...) {
    lostWriting_.fetch_add(inHand, std::memory_order_relaxed);
  }
}

}  // namespace quorvane::trace

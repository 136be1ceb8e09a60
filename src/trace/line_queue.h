#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/log_output.h"

namespace quorvane::trace {

// One line as it waits to be written: its time and its text.
struct QueuedLine {
  // Longer texts are cut at a character's start; a line break in a text
  // becomes a blank, so that every line stays one line of the file.
  static constexpr std::size_t MaxBytes = 512;

  platform::LogTime stamp;
  std::size_t length = 0;
  bool cut = false;
  std::array<char, MaxBytes> bytes{};

  std::string_view text() const { return {bytes.data(), length}; }
};

// A bounded queue of lines that any number of threads put into and one
// thread (the log's writer) takes from. Putting never waits and never
// allocates: the hook's thread is among those that put, and a full queue
// drops the line and counts it instead. The slots are made once, up front.
class LineQueue {
 public:
  // `capacity` is rounded up to a power of two, at least 2.
  explicit LineQueue(std::size_t capacity);
  LineQueue(const LineQueue&) = delete;
  LineQueue& operator=(const LineQueue&) = delete;

  // False when the queue was full: the line is dropped and counted.
  bool push(const platform::LogTime& stamp, std::string_view text) noexcept;
  // The oldest line into `out`; false when there is none. The taking thread only.
  bool pop(QueuedLine& out) noexcept;

  std::size_t capacity() const { return mask_ + 1; }
  // Lines dropped because the queue was full, since it was made.
  std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

 private:
  struct Slot {
    // Which turn of the ring the slot waits for: a putter may fill it when it
    // equals the position, the taker may read it when it is one past.
    std::atomic<std::size_t> turn{0};
    QueuedLine line;
  };

  std::size_t mask_;
  std::unique_ptr<Slot[]> slots_;
  std::atomic<std::size_t> putAt_{0};
  std::size_t takeAt_ = 0;
  std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace quorvane::trace

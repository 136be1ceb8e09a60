#include "trace/line_queue.h"

#include <bit>

namespace quorvane::trace {

namespace {

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text into the line: cut at the start of a character, line breaks blanked.
void Fill(QueuedLine& line, const platform::LogTime& stamp, std::string_view text) noexcept {
  std::size_t n = text.size();
  line.cut = n > QueuedLine::MaxBytes;
  if (line.cut) {
    n = QueuedLine::MaxBytes;
    while (n > 0 && ContinuationByte(text[n])) --n;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    line.bytes[i] = c == '\r' || c == '\n' ? ' ' : c;
  }
  line.length = n;
  line.stamp = stamp;
}

}  // namespace

LineQueue::LineQueue(std::size_t capacity)
    : mask_(std::bit_ceil(capacity < 2 ? std::size_t{2} : capacity) - 1), slots_(std::make_unique<Slot[]>(mask_ + 1)) {
  for (std::size_t i = 0; i <= mask_; ++i) slots_[i].turn.store(i, std::memory_order_relaxed);
}

bool LineQueue::push(const platform::LogTime& stamp, std::string_view text) noexcept {
  std::size_t at = putAt_.load(std::memory_order_relaxed);
  Slot* slot = nullptr;
  for (;;) {
    slot = &slots_[at & mask_];
    const std::size_t turn = slot->turn.load(std::memory_order_acquire);
    const auto ahead = static_cast<std::ptrdiff_t>(turn - at);
    if (ahead == 0) {
      // The slot is free for this position: claim the position.
      if (putAt_.compare_exchange_weak(at, at + 1, std::memory_order_relaxed)) break;
    } else if (ahead < 0) {
      // The slot still holds a line of the previous round: full.
      dropped_.fetch_add(1, std::memory_order_relaxed);
      return false;
    } else {
      // Another putter took this position meanwhile.
      at = putAt_.load(std::memory_order_relaxed);
    }
  }
  Fill(slot->line, stamp, text);
  slot->turn.store(at + 1, std::memory_order_release);
  return true;
}

bool LineQueue::pop(QueuedLine& out) noexcept {
  Slot& slot = slots_[takeAt_ & mask_];
  // A putter that claimed the slot but has not filled it yet counts as empty:
  // the line is taken on the next pop.
  if (slot.turn.load(std::memory_order_acquire) != takeAt_ + 1) return false;
  out = slot.line;
  slot.turn.store(takeAt_ + mask_ + 1, std::memory_order_release);
  ++takeAt_;
  return true;
}

}  // namespace quorvane::trace

#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane::engine {

// Every key the engine pressed and has not released, and who holds it: the
// physical button that pressed it (or a stroke that lets go before it
// returns). A key two holders pressed is down once and counted twice: it
// goes up with the last of them, in the form (scan code or not) it went
// down in. A holder lets go of its keys the last pressed first, so a key
// goes up before the modifiers pressed for it. Fixed room, no allocation:
// it is written on the hook path.
class KeyLedger {
 public:
  using Holder = std::uint8_t;
  static constexpr std::size_t Room = 64;  // more than five buttons and nine timed taps can hold

  // What a press means for the system: whether the key must go down now,
  // and the form it is down in.
  struct Press {
    bool written = false;  // false: no room; nothing is held and nothing goes down
    bool goesDown = false;
    bool realScanCode = false;
  };
  Press press(std::uint8_t vk, Holder holder, bool realScanCode);

  // Lets go of what `holder` holds, the last pressed first; `up(vk,
  // realScanCode)` for each key that no one holds any more.
  template <class Up>
  void release(Holder holder, Up&& up) {
    for (std::size_t i = count_; i-- > 0;) {
      if (entries_[i].holder != holder) continue;
      const Entry entry = entries_[i];
      for (std::size_t j = i; j + 1 < count_; ++j) entries_[j] = entries_[j + 1];
      --count_;
      if (!holds(entry.vk)) up(entry.vk, entry.realScanCode);
    }
  }

  // Lets go of everything, the last pressed first.
  template <class Up>
  void releaseAll(Up&& up) {
    while (count_ > 0) {
      const Entry entry = entries_[--count_];
      if (!holds(entry.vk)) up(entry.vk, entry.realScanCode);
    }
  }

  bool holds(std::uint8_t vk) const;
  bool holdsAnyFor(Holder holder) const;
  // How many holders hold `vk`.
  int holders(std::uint8_t vk) const;
  bool empty() const { return count_ == 0; }
  // The keys down, each once, in the order they went down.
  std::vector<std::uint8_t> keys() const;

 private:
  struct Entry {
    std::uint8_t vk = 0;
    Holder holder = 0;
    bool realScanCode = false;
  };
  std::array<Entry, Room> entries_{};
  std::size_t count_ = 0;
};

}  // namespace quorvane::engine

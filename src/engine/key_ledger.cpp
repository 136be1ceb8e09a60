#include "engine/key_ledger.h"

#include <algorithm>

namespace quorvane::engine {

KeyLedger::Press KeyLedger::press(std::uint8_t vk, Holder holder, bool realScanCode) {
  if (count_ == entries_.size()) return {};
  // A key already down keeps the form it went down in, so that whichever
  // holder lets go last sends the up the game expects.
  bool alreadyDown = false;
  for (std::size_t i = 0; i < count_ && !alreadyDown; ++i) {
    if (entries_[i].vk != vk) continue;
    alreadyDown = true;
    realScanCode = entries_[i].realScanCode;
  }
  entries_[count_++] = {vk, holder, realScanCode};
  return {true, !alreadyDown, realScanCode};
}

bool KeyLedger::holds(std::uint8_t vk) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (entries_[i].vk == vk) return true;
  return false;
}

bool KeyLedger::holdsAnyFor(Holder holder) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (entries_[i].holder == holder) return true;
  return false;
}

int KeyLedger::holders(std::uint8_t vk) const {
  int n = 0;
  for (std::size_t i = 0; i < count_; ++i)
    if (entries_[i].vk == vk) ++n;
  return n;
}

std::vector<std::uint8_t> KeyLedger::keys() const {
  std::vector<std::uint8_t> down;
  for (std::size_t i = 0; i < count_; ++i)
    if (std::find(down.begin(), down.end(), entries_[i].vk) == down.end()) down.push_back(entries_[i].vk);
  return down;
}

}  // namespace quorvane::engine

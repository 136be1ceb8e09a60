#include "engine/hook_watchdog.h"

namespace quorvane::engine {

bool HookWatchdog::hookLost(const Look& look) {
  const bool moved = look.cursor && lastCursor_ && !(*look.cursor == *lastCursor_);
  if (look.cursor) lastCursor_ = look.cursor;
  if (!look.lastSystemInput) return false;
  // The clock is GetTickCount's 32 bits: differences are taken modulo 2^32.
  const std::uint32_t input = *look.lastSystemInput;
  // Installed before the system had seen any input: the first input seen is
  // where the silence starts counting.
  if (!since_) since_ = input;
  if (!moved) return false;
  std::optional<std::uint32_t> heard = look.lastHookEvent;
  if (since_ && (!heard || static_cast<std::int32_t>(*since_ - *heard) > 0)) heard = since_;
  if (!heard) return false;
  const auto silence = static_cast<std::int32_t>(input - *heard);
  return silence > static_cast<std::int32_t>(SilenceMs);
}

void HookWatchdog::reset(std::optional<std::uint32_t> now) {
  since_ = now;
  lastCursor_.reset();
}

}  // namespace quorvane::engine

#pragma once
#include <cstdint>

namespace quorvane::sim {

// The simulated system's low-level mouse record, laid out as Windows lays
// out its own, from which the hook chain decodes each event.
struct HookRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t mouseData = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
  // Not the system's: when the hook thread received it, in microseconds.
  std::int64_t receivedAt = 0;
};

// flags bit set by the system on injected mouse events
inline constexpr std::uint32_t LLMHF_INJECTED_ = 0x01;

}  // namespace quorvane::sim

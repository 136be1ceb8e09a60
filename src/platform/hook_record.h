#pragma once
#include <cstdint>

namespace quorvane::platform {

// Same layout as the system's low-level mouse record (MSLLHOOKSTRUCT), so the
// hook procedure receives the record's address unchanged on Windows.
struct HookRecord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t mouseData = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uintptr_t extraInfo = 0;
};

// flags bit set by the system on injected mouse events
inline constexpr std::uint32_t LLMHF_INJECTED_ = 0x01;

// Carried in the extra-info word of every mouse event the program injects, so
// its own clicks pass the hook even when they come back after IsStarted is set.
inline constexpr std::uintptr_t OwnInputSignature = 0x5156524Eu;  // "QVRN"

}  // namespace quorvane::platform

#pragma once
#include <cstdint>

namespace quorvane::platform::win32 {

// Microseconds on the performance counter: the clock the mouse hook stamps
// its events with and the hook thread's wake-ups count on.
std::int64_t MonotonicMicros();

}  // namespace quorvane::platform::win32

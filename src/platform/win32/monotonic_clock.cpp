#include "platform/win32/monotonic_clock.h"

#include <windows.h>

namespace quorvane::platform::win32 {

std::int64_t MonotonicMicros() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return f.QuadPart > 0 ? f.QuadPart : 1;
  }();
  LARGE_INTEGER count{};
  ::QueryPerformanceCounter(&count);
  // In two steps: count * 1e6 alone would overflow after days of uptime.
  return count.QuadPart / frequency * 1000000 + count.QuadPart % frequency * 1000000 / frequency;
}

}  // namespace quorvane::platform::win32

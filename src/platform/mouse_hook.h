#pragma once
#include <cstdint>

namespace quorvane::platform {

// One mouse event as the low-level hook reports it, decoded from the
// system's record by the platform: the message number, the whole mouseData
// word and what the flags and the extra-info word say about its origin.
struct MouseEvent {
  std::uint32_t message = 0;
  std::int32_t mouseData = 0;
  bool injected = false;   // put into the input stream by a program, not by the mouse
  bool ownInput = false;   // injected by this program (it carries OwnInputSignature)
  std::uint32_t time = 0;  // the system's time stamp (GetTickCount milliseconds)
  // When the hook received it, in microseconds on the hook thread's
  // monotonic clock (HookThread::now): the mapping's timings count from here.
  std::int64_t at = 0;
  // Where the pointer was, in screen pixels.
  std::int32_t x = 0;
  std::int32_t y = 0;
};

enum class HookVerdict { Pass, Swallow };

// What the platform calls for every mouse event while the hook is installed.
// The platform hands a passed event on down the hook chain itself.
class MouseHookHandler {
 public:
  virtual ~MouseHookHandler() = default;
  virtual HookVerdict onMouseEvent(const MouseEvent& event) = 0;
};

// Carried in the extra-info word of every mouse event the program injects, so
// its own clicks pass the hook even when they come back after the injection
// has returned.
inline constexpr std::uintptr_t OwnInputSignature = 0x5156524Eu;  // "QVRN"

}  // namespace quorvane::platform

#pragma once
#include <cstdint>

#include "platform/mouse_hook.h"

namespace quorvane::platform {

// One key event as the low-level keyboard hook reports it.
struct KeyEvent {
  std::uint32_t vk = 0;   // the virtual-key code; the modifiers as left or right ones
  bool down = false;      // a press or one of its repeats; else a release
  bool injected = false;  // put into the input stream by a program, this one among them
};

// What the platform calls for every key event while the keyboard hook is
// installed; it hands a passed event on down the hook chain itself.
class KeyHookHandler {
 public:
  virtual ~KeyHookHandler() = default;
  virtual HookVerdict onKeyEvent(const KeyEvent& event) = 0;
};

}  // namespace quorvane::platform

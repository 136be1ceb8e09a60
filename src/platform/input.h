#pragma once
#include <cstdint>
#include <optional>

#include "platform/key_hook.h"
#include "platform/mouse_hook.h"

namespace quorvane::platform {

// Mouse interception, key state and input injection (user32).
class Input {
 public:
  virtual ~Input() = default;

  // Installs the system-wide low-level mouse hook that calls `handler` for
  // every mouse event; true when a hook for it is installed (also when it
  // already was). One handler at a time: false for a second one.
  virtual bool installMouseHook(MouseHookHandler& handler) = 0;
  // Removes the hook; false when there was none or the system refused. Either
  // way the next install asks the system anew.
  virtual bool removeMouseHook() = 0;
  virtual bool mouseHookInstalled() const = 0;
  // Installs a fresh hook for the same handler and only then removes the old
  // one, so no event passes in between; false (the old hook kept) when the
  // system refused the new one. Installs when none was installed.
  virtual bool reinstallMouseHook(MouseHookHandler& handler) = 0;

  // The system-wide low-level keyboard hook, on the mouse hook's terms: one
  // handler at a time, called on the thread that installed it. None where
  // the platform has none.
  virtual bool installKeyHook(KeyHookHandler& /*handler*/) { return false; }
  virtual bool removeKeyHook() { return false; }
  virtual bool keyHookInstalled() const { return false; }

  // GetAsyncKeyState / GetKeyState: bit 0x8000 (negative) while the key is down.
  virtual std::int16_t asyncKeyState(int vk) = 0;
  virtual std::int16_t keyState(int vk) = 0;

  // For noticing a hook the system dropped: when the system last saw any
  // input (GetLastInputInfo, on the GetTickCount clock the hook's event times
  // use) and where the cursor is. nullopt where the system cannot say.
  virtual std::optional<std::uint32_t> lastInputTime() { return std::nullopt; }
  struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Point&) const = default;
  };
  virtual std::optional<Point> cursorPosition() { return std::nullopt; }

  // keybd_event / mouse_event.
  virtual void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) = 0;
  virtual void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                          std::uintptr_t extraInfo) = 0;

  // MapVirtualKeyW(vk, MAPVK_VK_TO_VSC): the key's scan code in the current
  // keyboard layout, without a prefix; 0 when the layout has none for it.
  virtual std::uint16_t scanCodeOf(int vk) = 0;
  // SendInput of one keyboard event with its scan code; flags
  // KEYEVENTF_EXTENDEDKEY_ and KEYEVENTF_KEYUP_.
  virtual void sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) = 0;
};

}  // namespace quorvane::platform

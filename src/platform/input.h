#pragma once
#include <cstdint>

namespace quorvane::platform {

// The hook procedure the platform calls for every mouse event: nCode, the
// message number and the address of a HookRecord-shaped record.
using MouseHookProcPtr = std::intptr_t (*)(int nCode, std::uintptr_t wParam, std::intptr_t lParam);

// Mouse interception, key state and input injection (user32).
class Input {
 public:
  virtual ~Input() = default;

  // SetWindowsHookExW(WH_MOUSE_LL, ...): the hook handle, or 0 on failure.
  virtual std::intptr_t setMouseHook(MouseHookProcPtr proc) = 0;
  // UnhookWindowsHookEx: 1 on success, 0 on failure.
  virtual int unhook(std::intptr_t handle) = 0;
  // CallNextHookEx: whatever the rest of the chain answers.
  virtual std::intptr_t callNextHook(std::intptr_t handle, int nCode, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;

  // GetAsyncKeyState / GetKeyState: bit 0x8000 (negative) while the key is down.
  virtual std::int16_t asyncKeyState(int vk) = 0;
  virtual std::int16_t keyState(int vk) = 0;

  // keybd_event / mouse_event.
  virtual void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags,
                          std::uintptr_t extraInfo) = 0;
  virtual void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                          std::uintptr_t extraInfo) = 0;
};

}  // namespace quorvane::platform

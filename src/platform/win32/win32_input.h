#pragma once
#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// The low-level mouse hook, key state and input injection of user32.
//
// A WH_MOUSE_LL hook procedure gets no user data, so the procedure to call is
// kept in one process-wide slot that a static trampoline reads; one program
// runs one mapping engine, so one procedure at a time is all it needs. Hooks
// still installed when the object goes are removed then.
class Win32Input final : public Input {
 public:
  Win32Input() = default;
  ~Win32Input() override;
  Win32Input(const Win32Input&) = delete;
  Win32Input& operator=(const Win32Input&) = delete;

  // 0 when the system refuses, or when another procedure's hook is live.
  std::intptr_t setMouseHook(MouseHookProcPtr proc) override;
  // 1 on success; 0 for a failure or a handle this object did not install.
  int unhook(std::intptr_t handle) override;
  std::intptr_t callNextHook(std::intptr_t handle, int nCode, std::uintptr_t wParam,
                             std::intptr_t lParam) override;

  std::int16_t asyncKeyState(int vk) override;
  std::int16_t keyState(int vk) override;

  void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;
  void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                  std::uintptr_t extraInfo) override;

 private:
  std::vector<UniqueHook> hooks_;
};

}  // namespace quorvane::platform::win32

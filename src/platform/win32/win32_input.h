#pragma once
#include <cstdint>

#include "platform/input.h"
#include "platform/win32/unique_handle.h"
#include "trace/trace.h"

namespace quorvane::platform::win32 {

// The low-level mouse hook, key state and input injection of user32.
//
// A WH_MOUSE_LL hook procedure gets no user data, so the handler to call is
// kept in one process-wide slot that a static trampoline reads; one program
// runs one mapping engine, so one handler at a time is all it needs. The
// trampoline decodes the system's record into a MouseEvent and hands passed
// events on down the chain. A hook still installed when the object goes is
// removed then.
class Win32Input final : public Input {
 public:
  // `faults`: where an exception the hook's handler lets out is reported, if anywhere.
  explicit Win32Input(trace::Sink* faults = nullptr) : faults_(faults) {}
  ~Win32Input() override;
  Win32Input(const Win32Input&) = delete;
  Win32Input& operator=(const Win32Input&) = delete;

  bool installMouseHook(MouseHookHandler& handler) override;
  bool removeMouseHook() override;
  bool mouseHookInstalled() const override { return static_cast<bool>(hook_); }
  bool reinstallMouseHook(MouseHookHandler& handler) override;

  bool installKeyHook(KeyHookHandler& handler) override;
  bool removeKeyHook() override;
  bool keyHookInstalled() const override { return static_cast<bool>(keyHook_); }

  std::optional<std::uint32_t> lastInputTime() override;
  std::optional<Point> cursorPosition() override;
  std::int16_t asyncKeyState(int vk) override;
  std::int16_t keyState(int vk) override;

  void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;
  void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                  std::uintptr_t extraInfo) override;
  std::uint16_t scanCodeOf(int vk) override;
  void sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;

 private:
  UniqueHook hook_;
  UniqueHook keyHook_;
  trace::Sink* faults_;
};

}  // namespace quorvane::platform::win32

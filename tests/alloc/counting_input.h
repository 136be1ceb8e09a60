#pragma once
// An input platform that only counts: injected events go nowhere except that
// the program's own clicks come straight back into the hook, as on Windows.
// Nothing here allocates, so what is measured or counted is the hook alone.
#include <array>
#include <cstdint>

#include "platform/input.h"
#include "platform/input_codes.h"

namespace quorvane::testing {

class CountingInput : public platform::Input {
 public:
  bool reinstallMouseHook(platform::MouseHookHandler& handler) override { return installMouseHook(handler); }
  bool installMouseHook(platform::MouseHookHandler& handler) override {
    if (handler_ && handler_ != &handler) return false;
    handler_ = &handler;
    return true;
  }
  bool removeMouseHook() override {
    const bool had = handler_ != nullptr;
    handler_ = nullptr;
    return had;
  }
  bool mouseHookInstalled() const override { return handler_ != nullptr; }

  std::int16_t asyncKeyState(int vk) override {
    return vk >= 0 && vk < 256 && down[static_cast<std::size_t>(vk)] ? static_cast<std::int16_t>(0x8000) : 0;
  }
  std::int16_t keyState(int vk) override { return asyncKeyState(vk); }
  void keybdEvent(std::uint8_t, std::uint8_t, std::uint32_t, std::uintptr_t) override { ++keys; }
  std::uint16_t scanCodeOf(int vk) override { return static_cast<std::uint16_t>(vk & 0x7F); }
  void sendKeyInput(std::uint8_t, std::uint16_t, std::uint32_t, std::uintptr_t) override { ++keys; }
  void mouseEvent(std::uint32_t flags, std::int32_t, std::int32_t, std::int32_t, std::uintptr_t extraInfo) override {
    ++clicks;
    platform::MouseEvent event;
    event.message = flags & platform::MOUSEEVENTF_LEFTDOWN_    ? platform::WM_LBUTTONDOWN_
                    : flags & platform::MOUSEEVENTF_LEFTUP_    ? platform::WM_LBUTTONUP_
                    : flags & platform::MOUSEEVENTF_RIGHTDOWN_ ? platform::WM_RBUTTONDOWN_
                                                               : platform::WM_RBUTTONUP_;
    event.injected = true;
    event.ownInput = extraInfo == platform::OwnInputSignature;
    deliver(event);
  }

  // One event through the installed hook, as the platform would hand it in;
  // a passed event counts as handed on down the chain.
  platform::HookVerdict deliver(const platform::MouseEvent& event) {
    const platform::HookVerdict verdict = handler_ ? handler_->onMouseEvent(event) : platform::HookVerdict::Pass;
    if (verdict == platform::HookVerdict::Pass) ++passed;
    return verdict;
  }

  std::array<bool, 256> down{};
  long passed = 0;
  long keys = 0;
  long clicks = 0;

 private:
  platform::MouseHookHandler* handler_ = nullptr;
};

}  // namespace quorvane::testing

#pragma once
// An input platform that only counts: injected events go nowhere except that
// the program's own clicks come straight back into the hook, as on Windows.
// Nothing here allocates, so what is measured or counted is the hook alone.
#include <array>
#include <cstdint>

#include "engine/mLowLevelMouHook.h"
#include "platform/hook_record.h"
#include "platform/input.h"
#include "platform/input_codes.h"

namespace quorvane::testing {

class CountingInput : public platform::Input {
 public:
  std::intptr_t setMouseHook(platform::MouseHookProcPtr) override { return 0x100; }
  int unhook(std::intptr_t) override { return 1; }
  std::intptr_t callNextHook(std::intptr_t, int, std::uintptr_t, std::intptr_t) override {
    ++passed;
    return 0;
  }
  std::int16_t asyncKeyState(int vk) override {
    return vk >= 0 && vk < 256 && down[static_cast<std::size_t>(vk)] ? static_cast<std::int16_t>(0x8000) : 0;
  }
  std::int16_t keyState(int vk) override { return asyncKeyState(vk); }
  void keybdEvent(std::uint8_t, std::uint8_t, std::uint32_t, std::uintptr_t) override { ++keys; }
  void mouseEvent(std::uint32_t flags, std::int32_t, std::int32_t, std::int32_t, std::uintptr_t extraInfo) override {
    ++clicks;
    platform::HookRecord record;
    record.flags = platform::LLMHF_INJECTED_;
    record.extraInfo = extraInfo;
    const std::uintptr_t message =
        flags & platform::MOUSEEVENTF_LEFTDOWN_    ? platform::WM_LBUTTONDOWN_
        : flags & platform::MOUSEEVENTF_LEFTUP_    ? platform::WM_LBUTTONUP_
        : flags & platform::MOUSEEVENTF_RIGHTDOWN_ ? platform::WM_RBUTTONDOWN_
                                                   : platform::WM_RBUTTONUP_;
    mLowLevelMouHook::MouseHookProc(0, message, reinterpret_cast<std::intptr_t>(&record));
  }

  std::array<bool, 256> down{};
  long passed = 0;
  long keys = 0;
  long clicks = 0;
};

}  // namespace quorvane::testing

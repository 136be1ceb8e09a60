#include "mapping/toggle_key_watch.h"

#include "platform/hot_keys.h"

namespace quorvane::mapping {

namespace {

// The left and right modifier keys, as the hook reports them, and the bit of each.
constexpr std::array<std::uint8_t, 8> ModifierKeys = {0xA2, 0xA3, 0xA0, 0xA1, 0xA4, 0xA5, 0x5B, 0x5C};
constexpr std::array<std::uint32_t, 8> ModifierBits = {
    platform::HotKeyCtrl, platform::HotKeyCtrl, platform::HotKeyShift, platform::HotKeyShift,
    platform::HotKeyAlt,  platform::HotKeyAlt,  platform::HotKeyWin,   platform::HotKeyWin};

// The slot of a modifier key; its side-less code counts as the left key.
int ModifierSlot(std::uint32_t vk) {
  switch (vk) {
    case 0x11: return 0;  // VK_CONTROL
    case 0x10: return 2;  // VK_SHIFT
    case 0x12: return 4;  // VK_MENU
    default: break;
  }
  for (std::size_t i = 0; i < ModifierKeys.size(); ++i)
    if (ModifierKeys[i] == vk) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool ToggleKeyWatch::IsModifier(std::uint32_t vk) { return ModifierSlot(vk) >= 0; }

void ToggleKeyWatch::setCombination(std::uint32_t key, std::uint32_t mods) {
  if (key != key_) keyTaken_ = false;
  key_ = key;
  mods_ = mods;
}

void ToggleKeyWatch::begin(const std::function<bool(std::uint8_t vk)>& playerHolds) {
  for (std::size_t i = 0; i < ModifierKeys.size(); ++i) playerDown_[i] = playerHolds(ModifierKeys[i]);
}

std::uint32_t ToggleKeyWatch::playerMods() const {
  std::uint32_t mods = 0;
  for (std::size_t i = 0; i < ModifierKeys.size(); ++i)
    if (playerDown_[i]) mods |= ModifierBits[i];
  return mods;
}

platform::HookVerdict ToggleKeyWatch::onKeyEvent(const platform::KeyEvent& event) {
  using platform::HookVerdict;
  // The program's own strokes (and any other program's) are not the player's.
  if (event.injected) return HookVerdict::Pass;
  if (const int slot = ModifierSlot(event.vk); slot >= 0) {
    playerDown_[static_cast<std::size_t>(slot)] = event.down;
    return HookVerdict::Pass;
  }
  if (key_ == 0 || event.vk != key_) return HookVerdict::Pass;
  if (!event.down) {
    if (!keyTaken_) return HookVerdict::Pass;
    keyTaken_ = false;
    return HookVerdict::Swallow;
  }
  // A combination held down counts once, as the registered one does.
  if (keyTaken_) return HookVerdict::Swallow;
  if (playerMods() != mods_) return HookVerdict::Pass;
  keyTaken_ = true;
  ++presses_;
  return HookVerdict::Swallow;
}

}  // namespace quorvane::mapping

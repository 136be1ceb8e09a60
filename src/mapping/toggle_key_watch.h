#pragma once
// The start/stop hotkey as the player presses it while a row holds a
// modifier down. The system counts the modifiers the program injected as
// held, so a combination registered with it does not fire then, and the key
// would reach the game with them (F9 as Ctrl+Shift+F9). While the program
// holds a modifier, a low-level keyboard hook watches for the key itself:
// it passes every injected key, tells the player's own modifiers from the
// program's, and takes the combination's key, its repeats and its release,
// so that none reaches the game. The hook's side neither allocates nor waits.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/key_hook.h"

namespace quorvane::mapping {

class ToggleKeyWatch final : public platform::KeyHookHandler {
 public:
  // The registered combination: a virtual-key code and the HotKeyCtrl..HotKeyWin mask; key 0: none.
  void setCombination(std::uint32_t key, std::uint32_t mods);
  bool hasCombination() const { return key_ != 0; }

  // Before the hook goes in: which modifiers the player holds now, asked of
  // each left and right modifier key (one the program holds is its own).
  void begin(const std::function<bool(std::uint8_t vk)>& playerHolds);

  platform::HookVerdict onKeyEvent(const platform::KeyEvent& event) override;

  // How many times the combination was pressed; read off the hook's path.
  std::uint32_t presses() const { return presses_; }
  // The key went down as the combination: its release is still to be taken.
  bool holdsKey() const { return keyTaken_; }

  // Whether a key is one of the modifiers the combination is made of.
  static bool IsModifier(std::uint32_t vk);

 private:
  std::uint32_t playerMods() const;

  std::uint32_t key_ = 0;
  std::uint32_t mods_ = 0;
  // The player's modifiers, by key: left and right Ctrl, Shift, Alt, Win.
  std::array<bool, 8> playerDown_{};
  bool keyTaken_ = false;
  std::uint32_t presses_ = 0;
};

}  // namespace quorvane::mapping

#pragma once
// The hotkey that starts and stops the mapping from anywhere, a game
// included: the combination the player chose, and its registration with the
// system, which another program may already hold.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/hot_keys.h"

namespace quorvane::shell {

struct HotKeyCombination {
  std::int32_t key = 0;   // a virtual-key code; 0: no hotkey
  std::uint8_t mods = 0;  // platform::HotKeyCtrl..HotKeyWin
  bool none() const { return key == 0; }
  bool operator==(const HotKeyCombination&) const = default;
};

// "Ctrl+Shift+F8": the modifiers in that order, then the key's name.
std::string CombinationName(const HotKeyCombination& combination);

// Letters, digits, the space bar and the punctuation keys: alone, as a
// hotkey, they would no longer type in any program.
bool TakesTyping(std::int32_t key);

// A combination that may be the hotkey: none, or a hotkey key with known
// modifiers, and a modifier when the key types.
bool IsUsableCombination(const HotKeyCombination& combination);

class ToggleHotKey {
 public:
  // `pressed` runs when the registered combination is pressed.
  ToggleHotKey(platform::HotKeys& keys, std::function<void()> pressed);
  ~ToggleHotKey();
  ToggleHotKey(const ToggleHotKey&) = delete;
  ToggleHotKey& operator=(const ToggleHotKey&) = delete;

  // The setting, whether the system took it or not.
  const HotKeyCombination& combination() const { return combination_; }
  bool registered() const { return activeId_ != 0; }

  // At start-up: the loaded setting becomes the setting, and is registered
  // if it can be. A combination another program holds stays the setting (it
  // is the player's) without being registered.
  platform::HotKeyRegistration load(const HotKeyCombination& combination);
  // The player's choice. The new combination is registered before the old
  // one is let go: when the system refuses it, the old setting and its
  // registration stay as they were. None lets the old one go.
  platform::HotKeyRegistration change(const HotKeyCombination& combination);
  // Lets the registration go (the setting stays); at exit.
  void release();

 private:
  platform::HotKeys& keys_;
  std::function<void()> pressed_;
  HotKeyCombination combination_;
  // Two ids taken in turn: the new combination is registered while the old
  // one still holds the other.
  int activeId_ = 0;
};

}  // namespace quorvane::shell

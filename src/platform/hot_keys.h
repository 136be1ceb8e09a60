#pragma once
#include <cstdint>
#include <functional>

namespace quorvane::platform {

// The modifiers of a system-wide hotkey, as bits of one mask: the same bits
// the rows' modifiers use in the settings file.
inline constexpr std::uint32_t HotKeyCtrl = 1;
inline constexpr std::uint32_t HotKeyShift = 2;
inline constexpr std::uint32_t HotKeyAlt = 4;
inline constexpr std::uint32_t HotKeyWin = 8;

enum class HotKeyRegistration : std::uint8_t {
  Registered,
  Taken,    // another program (or this one, under another id) holds the combination
  Refused,  // the system said no for another reason
};

// RegisterHotKey: key combinations that reach this program whichever window
// is in front. A combination held down fires once, not again and again.
class HotKeys {
 public:
  virtual ~HotKeys() = default;
  // `id` 1..0xBFFF, not in use; `key` a virtual-key code, `mods` HotKeyCtrl..HotKeyWin.
  virtual HotKeyRegistration registerHotKey(int id, std::uint32_t key, std::uint32_t mods) = 0;
  virtual void unregisterHotKey(int id) = 0;
  // Where the presses go, by id; runs on the thread that registered, from its message loop.
  virtual void setPressHandler(std::function<void(int id)> handler) = 0;
};

}  // namespace quorvane::platform

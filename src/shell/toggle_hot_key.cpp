#include "shell/toggle_hot_key.h"

#include "bindings/key_names.h"
#include "settings/settings.h"

namespace quorvane::shell {

namespace {

constexpr int FirstId = 1;
constexpr int SecondId = 2;

}  // namespace

std::string CombinationName(const HotKeyCombination& c) {
  std::string name;
  if (c.mods & platform::HotKeyCtrl) name += "Ctrl+";
  if (c.mods & platform::HotKeyShift) name += "Shift+";
  if (c.mods & platform::HotKeyAlt) name += "Alt+";
  if (c.mods & platform::HotKeyWin) name += "Win+";
  return name + key_names::KeyCodeToName(static_cast<std::int16_t>(c.key));
}

bool TakesTyping(std::int32_t key) {
  return key == 0x20 || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 0xBA && key <= 0xC0) ||
         (key >= 0xDB && key <= 0xDF) || key == 0xE2;
}

bool IsUsableCombination(const HotKeyCombination& c) {
  if (c.none()) return true;
  if (!settings::IsHotKeyCode(c.key) || c.mods > settings::AllMods) return false;
  return c.mods != 0 || !TakesTyping(c.key);
}

ToggleHotKey::ToggleHotKey(platform::HotKeys& keys, std::function<void()> pressed)
    : keys_(keys), pressed_(std::move(pressed)) {
  keys_.setPressHandler([this](int id) {
    // A press queued before a change belongs to the combination let go.
    if (id == activeId_ && activeId_ != 0 && pressed_) pressed_();
  });
}

ToggleHotKey::~ToggleHotKey() {
  release();
  keys_.setPressHandler({});
}

platform::HotKeyRegistration ToggleHotKey::load(const HotKeyCombination& combination) {
  release();
  combination_ = combination;
  if (combination_.none()) return platform::HotKeyRegistration::Registered;
  const platform::HotKeyRegistration r = keys_.registerHotKey(FirstId, static_cast<std::uint32_t>(combination_.key),
                                                              combination_.mods);
  if (r == platform::HotKeyRegistration::Registered) activeId_ = FirstId;
  return r;
}

platform::HotKeyRegistration ToggleHotKey::change(const HotKeyCombination& combination) {
  if (combination == combination_ && (registered() || combination.none()))
    return platform::HotKeyRegistration::Registered;
  if (combination.none()) {
    release();
    combination_ = combination;
    return platform::HotKeyRegistration::Registered;
  }
  const int id = activeId_ == FirstId ? SecondId : FirstId;
  const platform::HotKeyRegistration r = keys_.registerHotKey(id, static_cast<std::uint32_t>(combination.key),
                                                              combination.mods);
  if (r != platform::HotKeyRegistration::Registered) return r;
  release();
  activeId_ = id;
  combination_ = combination;
  return r;
}

void ToggleHotKey::release() {
  if (activeId_ == 0) return;
  keys_.unregisterHotKey(activeId_);
  activeId_ = 0;
}

}  // namespace quorvane::shell

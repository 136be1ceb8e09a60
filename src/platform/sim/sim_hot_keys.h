#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "platform/hot_keys.h"

namespace quorvane::sim {

// The system's table of hotkeys as the program sees it: what it registered,
// and the combinations other programs hold.
class SimHotKeys : public platform::HotKeys {
 public:
  using Combination = std::pair<std::uint32_t, std::uint32_t>;  // key, mods

  platform::HotKeyRegistration registerHotKey(int id, std::uint32_t key, std::uint32_t mods) override {
    ++registrations;
    if (refuse) return platform::HotKeyRegistration::Refused;
    // The program keeps one id per combination; an id asked for twice is its own fault.
    if (registered.count(id) > 0) return platform::HotKeyRegistration::Refused;
    const Combination combination{key, mods};
    if (heldElsewhere.count(combination) > 0) return platform::HotKeyRegistration::Taken;
    for (const auto& [other, held] : registered)
      if (held == combination) return platform::HotKeyRegistration::Taken;
    registered[id] = combination;
    return platform::HotKeyRegistration::Registered;
  }
  void unregisterHotKey(int id) override { registered.erase(id); }
  void setPressHandler(std::function<void(int id)> handler) override { onPress_ = std::move(handler); }

  // --- the test's side
  // The user presses a combination; true when one of the program's hotkeys took it.
  bool press(std::uint32_t key, std::uint32_t mods) {
    for (const auto& [id, held] : registered) {
      if (held != Combination{key, mods}) continue;
      if (onPress_) onPress_(id);
      return true;
    }
    return false;
  }
  // The combinations the program holds now, whatever their ids.
  std::set<Combination> held() const {
    std::set<Combination> out;
    for (const auto& [id, combination] : registered) out.insert(combination);
    return out;
  }

  std::map<int, Combination> registered;
  std::set<Combination> heldElsewhere;  // by other programs
  bool refuse = false;
  int registrations = 0;

 private:
  std::function<void(int)> onPress_;
};

}  // namespace quorvane::sim

#pragma once
// Finds the parts of a form the way UI automation finds a window's: controls
// by their name (and index, in a control array), menu items and timers by
// name. A part that is not there is a broken test, reported by an exception.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/timer.h"

namespace quorvane::automation {

inline std::string PartName(std::string_view name, int index) {
  std::string shown(name);
  if (index >= 0) shown += "(" + std::to_string(index) + ")";
  return shown;
}

template <typename T>
T& FindControl(const forms::Form& form, std::string_view name, int index = -1) {
  for (forms::Control* c : form.controls()) {
    if (c->name() != name || c->index() != index) continue;
    if (auto* found = dynamic_cast<T*>(c)) return *found;
    throw std::logic_error(form.name() + "." + PartName(name, index) + " is a control of another kind");
  }
  throw std::logic_error(form.name() + " has no control " + PartName(name, index));
}

namespace detail {
inline forms::MenuItem* FindItemIn(forms::MenuItem& menu, std::string_view name, int index) {
  if (menu.name() == name && menu.index() == index) return &menu;
  for (const auto& child : menu.children())
    if (forms::MenuItem* found = FindItemIn(*child, name, index)) return found;
  return nullptr;
}
}  // namespace detail

// A menu of the form, or an item anywhere within one.
inline forms::MenuItem& FindMenuItem(const forms::Form& form, std::string_view name, int index = -1) {
  for (forms::MenuItem* menu : form.menus())
    if (forms::MenuItem* found = detail::FindItemIn(*menu, name, index)) return *found;
  throw std::logic_error(form.name() + " has no menu item " + PartName(name, index));
}

inline forms::Timer& FindTimer(const forms::Form& form, std::string_view name, int index = -1) {
  for (forms::Timer* timer : form.timers())
    if (timer->name() == name && timer->index() == index) return *timer;
  throw std::logic_error(form.name() + " has no timer " + PartName(name, index));
}

}  // namespace quorvane::automation

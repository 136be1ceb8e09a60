#pragma once
// What a side-key slot's button says in its tool tip: the caption shows the
// learned input's numbers, the tip names it as the player knows it.
#include <cstdint>
#include <string>
#include <vector>

#include "ui_text/language.h"

namespace quorvane::ui_text {

// The tip for a slot holding `message` (the hook's message number, 0 when
// nothing is learned) and `button` (its data, 0 when none was kept): "Side
// button 1 (Back)" for the first side button, the wheel's tilt by its side,
// the numbers of any other input, and what the button does while the slot
// is free.
std::string SideKeyToolTip(Language language, std::int32_t message, std::int32_t button);

// What a slot's button may say of a learned side button, longest first
// ("Side 1 (Back)", then "Back"): the caller shows the first that fits.
// None for any other input, which the button shows by its numbers.
std::vector<std::string> SideKeyCaptions(Language language, std::int32_t message, std::int32_t button);

}  // namespace quorvane::ui_text

#pragma once
// A font as one text value, so the spin control can keep it in a property
// bag: "name;size;bold;italic", e.g. "宋体;9;0;0".
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/control.h"

namespace quorvane::controls {

std::string EncodeFont(const forms::Font& font);
// Empty when the text is not such a value (the caller keeps its font).
std::optional<forms::Font> DecodeFont(std::string_view text);

}  // namespace quorvane::controls

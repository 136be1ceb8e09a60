#include "ui_text/side_key_tip.h"

#include "platform/input_codes.h"
#include "text/hex.h"
#include "ui_text/ui_text.h"

namespace quorvane::ui_text {

namespace {

std::string Hex(std::int32_t value) { return "0x" + text::UpperHex(static_cast<std::uint32_t>(value)); }

// The side button's number (1 Back, 2 Forward, ...), 0 for any other input.
std::uint32_t SideButtonNumber(std::int32_t message, std::int32_t button) {
  const auto data = static_cast<std::uint32_t>(button);
  if (message != static_cast<std::int32_t>(platform::WM_XBUTTONDOWN_) || (data & 0xFFFF) != 0) return 0;
  return data >> 16;
}

}  // namespace

std::vector<std::string> SideKeyCaptions(Language language, std::int32_t message, std::int32_t button) {
  switch (const std::uint32_t number = SideButtonNumber(message, button)) {
    case 0: return {};
    case 1: return {std::string(Get(language, Text::SideKeyBack)), std::string(Get(language, Text::SideKeyBackShort))};
    case 2:
      return {std::string(Get(language, Text::SideKeyForward)), std::string(Get(language, Text::SideKeyForwardShort))};
    default: return {Fill(language, Text::SideKeyNumbered, std::to_string(number))};
  }
}

std::string SideKeyToolTip(Language language, std::int32_t message, std::int32_t button) {
  if (message == 0) return std::string(Get(language, Text::SideKeyTip));
  // The side button's number is in the high word: 1 is Back, 2 Forward.
  if (const std::uint32_t number = SideButtonNumber(message, button); number != 0) {
    if (number == 1) return std::string(Get(language, Text::SideButtonBack));
    if (number == 2) return std::string(Get(language, Text::SideButtonForward));
    return Fill(language, Text::SideButtonNumbered, std::to_string(number));
  }
  // A tilt to the right keeps its positive data; one to the left keeps none.
  if (message == static_cast<std::int32_t>(platform::WM_MOUSEHWHEEL_))
    return std::string(Get(language, button > 0 ? Text::WheelTiltRight : Text::WheelTiltLeft));
  std::string numbers = Hex(message);
  if (button != 0) numbers += ", " + Hex(button);
  return Fill(language, Text::OtherMouseInput, numbers);
}

}  // namespace quorvane::ui_text

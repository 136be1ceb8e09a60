#include <string>

#include "platform/forms/button.h"
#include "platform/forms/form.h"
#include "settings/mINIFile.h"
#include "text/hex.h"

namespace quorvane::mINIFile {

std::string HexCaption(std::int32_t value) { return "0x" + text::UpperHex(static_cast<std::uint32_t>(value)); }

void ExtKeyCaption(forms::Button& button, std::int32_t value) {
  if (value >= 1) button.setText(HexCaption(value));
}

void ApplyStandardFont(forms::Form& form) {
  const auto standard = [](forms::Control& c) {
    forms::Font f = c.font();
    f.name = "宋体";
    f.size = 9;
    c.setFont(f);
  };
  standard(form);
  for (forms::Control* c : form.controls()) {
    if (!c) continue;
    switch (c->kind()) {
      case forms::ControlKind::TextBox:
      case forms::ControlKind::CheckBox:
      case forms::ControlKind::Button:
        standard(*c);
        break;
      default:
        break;  // labels, lists, frames, pictures and the custom controls keep their fonts
    }
  }
}

}  // namespace quorvane::mINIFile

#include "shell/standard_font.h"

#include "platform/forms/form.h"

namespace quorvane::shell {

void ApplyStandardFont(forms::Form& form, const forms::Font& font) {
  const auto standard = [&font](forms::Control& c) {
    forms::Font f = c.font();
    f.name = font.name;
    f.size = font.size;
    c.setFont(f);
  };
  standard(form);
  for (forms::Control* c : form.controls()) {
    if (!c) continue;
    switch (c->kind()) {
      case forms::ControlKind::TextBox:
      case forms::ControlKind::CheckBox:
      case forms::ControlKind::Button: standard(*c); break;
      default: break;  // labels, lists, frames, pictures and the custom controls keep their fonts
    }
  }
}

}  // namespace quorvane::shell

#pragma once
#include "platform/forms/control.h"
#include "ui_text/ui_text.h"

namespace quorvane::forms {
class Form;
}

namespace quorvane::shell {

// The language's standard font (宋体 9 pt for Chinese) on the form and on its
// text boxes, check boxes and buttons; bold and italic stay as they were.
void ApplyStandardFont(forms::Form& form, const forms::Font& font = ui_text::StandardFont(ui_text::Language::Chinese));

}  // namespace quorvane::shell

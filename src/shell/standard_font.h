#pragma once

namespace quorvane::forms {
class Form;
}

namespace quorvane::shell {

// "宋体" 9 pt on the form and on its text boxes, check boxes and buttons.
void ApplyStandardFont(forms::Form& form);

}  // namespace quorvane::shell

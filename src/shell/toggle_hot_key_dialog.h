#pragma once
#include <array>
#include <functional>

#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"
#include "shell/toggle_hot_key.h"
#include "ui_text/language.h"

namespace quorvane::shell {

// The small dialog that sets the start/stop hotkey. Its key field takes a
// key as the rows' fields do (Backspace empties it); held Ctrl, Shift and
// Alt tick their boxes, which can also be ticked by hand (Win only so).
// Enter is OK and Esc is Cancel. Its owner decides what OK does: the
// dialog only says which combination is chosen.
class ToggleHotKeyDialog : public forms::Form {
 public:
  ToggleHotKeyDialog(ui_text::Language language, const HotKeyCombination& current);

  forms::Label prompt{"hotKeyPrompt"};
  forms::TextBox keyField{"hotKeyField"};
  forms::Button clearButton{"hotKeyClearButton"};
  // Ctrl, Shift, Alt, Win.
  std::array<forms::CheckBox, 4> modBoxes{forms::CheckBox{"hotKeyModBox", 0}, forms::CheckBox{"hotKeyModBox", 1},
                                          forms::CheckBox{"hotKeyModBox", 2}, forms::CheckBox{"hotKeyModBox", 3}};
  forms::Button okButton{"hotKeyOkButton"};
  forms::Button cancelButton{"hotKeyCancelButton"};

  // Captions in a language (the owner's switch calls it too).
  void ShowLanguage(ui_text::Language language);
  // The key in the field and the ticked boxes.
  HotKeyCombination chosen() const;

  std::function<void()> onOk;
  std::function<void()> onCancel;

  void KeyFieldKeyDown(int keyCode, int shift);
  void ClearClicked();
  void OkClicked();
  void CancelClicked();

 private:
  void ShowKey(std::int32_t key);
  std::int32_t key_ = 0;
};

}  // namespace quorvane::shell

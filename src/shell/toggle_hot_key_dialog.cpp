#include "shell/toggle_hot_key_dialog.h"

#include "bindings/key_names.h"
#include "ui_text/ui_text.h"

namespace quorvane::shell {

namespace {

constexpr int KeyBackspace = 8;
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;
// As in the rows' fields: Alt, End and Home are not taken from the keyboard.
bool IsUnbindableKey(int keyCode) { return keyCode == 18 || keyCode == 35 || keyCode == 36; }
// Shift, Ctrl and the Windows keys on their own only hold: the key comes next.
bool IsModifierKey(int keyCode) {
  return keyCode == 16 || keyCode == 17 || keyCode == 91 || keyCode == 92 || (keyCode >= 0xA0 && keyCode <= 0xA5);
}

// The form toolkit's shift state: 1 Shift, 2 Ctrl, 4 Alt.
constexpr int ShiftHeld = 1;
constexpr int CtrlHeld = 2;
constexpr int AltHeld = 4;

constexpr std::uint8_t ModOf[4] = {platform::HotKeyCtrl, platform::HotKeyShift, platform::HotKeyAlt,
                                   platform::HotKeyWin};
constexpr const char* ModNames[4] = {"Ctrl", "Shift", "Alt", "Win"};

}  // namespace

ToggleHotKeyDialog::ToggleHotKeyDialog(ui_text::Language language, const HotKeyCombination& current)
    : Form("ToggleHotKeyDialog") {
  setVisible(false);
  setPlace({0, 0, 5790, 1860});  // client area; centred when shown

  prompt.setPlace({120, 150, 5550, 210});
  addControl(prompt);
  keyField.setAlignment(forms::Alignment::Center);
  keyField.setLocked(true);
  keyField.setPlace({120, 480, 2745, 315});
  addControl(keyField);
  clearButton.setPlace({3000, 465, 1200, 345});
  addControl(clearButton);
  for (std::size_t i = 0; i < modBoxes.size(); ++i) {
    modBoxes[i].setText(ModNames[i]);
    modBoxes[i].setPlace({120 + 1080 * static_cast<int>(i), 930, 1000, 255});
    modBoxes[i].setValue((current.mods & ModOf[i]) ? 1 : 0);
    addControl(modBoxes[i]);
  }
  okButton.setPlace({3120, 1350, 1200, 360});
  addControl(okButton);
  cancelButton.setPlace({4470, 1350, 1200, 360});
  addControl(cancelButton);

  ShowKey(current.key);
  keyField.onKeyDown = [this](int key, int shift) { KeyFieldKeyDown(key, shift); };
  clearButton.onClick = [this] { ClearClicked(); };
  okButton.onClick = [this] { OkClicked(); };
  cancelButton.onClick = [this] { CancelClicked(); };
  ShowLanguage(language);
}

void ToggleHotKeyDialog::ShowLanguage(ui_text::Language language) {
  using ui_text::Text;
  const auto t = [language](Text id) { return std::string(ui_text::Get(language, id)); };
  setText(t(Text::HotKeyCaption));
  prompt.setText(t(Text::HotKeyPrompt));
  clearButton.setText(t(Text::HotKeyClear));
  okButton.setText(t(Text::HotKeyOk));
  cancelButton.setText(t(Text::HotKeyCancel));
}

HotKeyCombination ToggleHotKeyDialog::chosen() const {
  HotKeyCombination c;
  c.key = key_;
  if (c.none()) return c;
  for (std::size_t i = 0; i < modBoxes.size(); ++i)
    if (modBoxes[i].value() == 1) c.mods = static_cast<std::uint8_t>(c.mods | ModOf[i]);
  return c;
}

void ToggleHotKeyDialog::ShowKey(std::int32_t key) {
  key_ = key;
  keyField.setText(key == 0 ? std::string() : key_names::KeyCodeToName(static_cast<std::int16_t>(key)));
}

void ToggleHotKeyDialog::KeyFieldKeyDown(int keyCode, int shift) {
  if (keyCode == KeyEnter) {
    OkClicked();
    return;
  }
  if (keyCode == KeyEsc) {
    CancelClicked();
    return;
  }
  if (IsUnbindableKey(keyCode) || IsModifierKey(keyCode)) return;
  if (keyCode == KeyBackspace) {
    ClearClicked();
    return;
  }
  // A key without a name could not be told back to the player: "Ctrl+Err".
  const auto code = static_cast<std::int16_t>(keyCode);
  if (keyCode <= 0 || keyCode > 0xFE || key_names::KeyNameToCode(key_names::KeyCodeToName(code)) != code) return;
  ShowKey(keyCode);
  // The modifiers held with the key are the combination's; typed alone, the
  // key keeps the boxes as they are, ticked by hand or not.
  const int held = shift & (ShiftHeld | CtrlHeld | AltHeld);
  if (held == 0) return;
  modBoxes[0].setValue((held & CtrlHeld) ? 1 : 0);
  modBoxes[1].setValue((held & ShiftHeld) ? 1 : 0);
  modBoxes[2].setValue((held & AltHeld) ? 1 : 0);
}

void ToggleHotKeyDialog::ClearClicked() {
  ShowKey(0);
  for (forms::CheckBox& box : modBoxes) box.setValue(0);
}

void ToggleHotKeyDialog::OkClicked() {
  if (onOk) onOk();
}

void ToggleHotKeyDialog::CancelClicked() {
  if (onCancel) onCancel();
}

}  // namespace quorvane::shell

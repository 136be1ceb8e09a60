// The key fields of the nine mapping rows and their right-click menu.
#include "engine/mVKCodeToChar.h"
#include "platform/input_codes.h"
#include "shell/FrmMain.h"

namespace quorvane::shell {

namespace {

constexpr int KeyBackspace = 8;
constexpr int RightButton = 2;

// Enter, Alt, End and Home move around in dialogs; they cannot be bound from the keyboard.
bool IsUnbindableKey(int keyCode) { return keyCode == 13 || keyCode == 18 || keyCode == 35 || keyCode == 36; }

bool IsRow(int index) { return index >= 0 && index < engine::RowCount; }

}  // namespace

void FrmMain::TxtHotKey_KeyDown(int index, int keyCode, int /*shift: a row binds one key, no modifiers*/) {
  if (!IsRow(index) || IsUnbindableKey(keyCode)) return;
  forms::TextBox& field = *TxtHotKey[index];
  if (keyCode == KeyBackspace) {
    field.setText("");
    rowKeys_[static_cast<std::size_t>(index)] = 0;
    PushEngineConfig();
    return;
  }
  // Setting the text raises Change, which stores the code of the name; the
  // real code then overrides it, so a key shown "Err" still fires.
  field.setText(mVKCodeToChar::KeyCodeToName(static_cast<std::int16_t>(keyCode)));
  rowKeys_[static_cast<std::size_t>(index)] = keyCode;
  PushEngineConfig();
}

void FrmMain::TxtHotKey_Change(int index) {
  if (!IsRow(index)) return;
  rowKeys_[static_cast<std::size_t>(index)] = mVKCodeToChar::KeyNameToCode(TxtHotKey[index]->text());
  PushEngineConfig();
}

void FrmMain::TxtHotKey_LostFocus(int index) {
  // Tab never reaches KeyDown: it moves the focus, so it is bound on the way out.
  if (sys.input.keyState(platform::VK_TAB_) < 0) TxtHotKey_KeyDown(index, platform::VK_TAB_, 0);
}

void FrmMain::TxtHotKey_MouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
  if (button != RightButton || !IsRow(index)) return;
  forms::TextBox& field = *TxtHotKey[index];
  // Disabling and enabling the field keeps the system's own edit menu from showing.
  field.setEnabled(false);
  field.setEnabled(true);
  MenuTargetField = &field;
  sys.desktop.setForegroundWindow(windowId());
  sys.shell.popupMenu(mnuXXXX);
}

void FrmMain::mnuNumKey_Click(int index) {
  if (!MenuTargetField || index < 0 || index > 9) return;
  // Change turns the name into 96 + index whatever the state of Num Lock.
  MenuTargetField->setText("Num" + std::to_string(index));
}

void FrmMain::mnuClearKey_Click() {
  if (!MenuTargetField) return;
  MenuTargetField->setText("");
  const int row = MenuTargetField->index();
  if (IsRow(row)) {
    rowKeys_[static_cast<std::size_t>(row)] = 0;
    PushEngineConfig();
  }
}

}  // namespace quorvane::shell

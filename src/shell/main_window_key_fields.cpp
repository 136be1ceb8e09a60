// The key fields of the nine mapping rows and their right-click menu.
#include "engine/key_names.h"
#include "platform/input_codes.h"
#include "shell/main_window.h"

namespace quorvane::shell {

namespace {

constexpr int KeyBackspace = 8;
constexpr int RightButton = 2;

// Enter, Alt, End and Home move around in dialogs; they cannot be bound from the keyboard.
bool IsUnbindableKey(int keyCode) { return keyCode == 13 || keyCode == 18 || keyCode == 35 || keyCode == 36; }

bool IsRow(int index) { return index >= 0 && index < engine::RowCount; }

}  // namespace

void MainWindow::KeyFieldKeyDown(int index, int keyCode, int /*shift: a row binds one key, no modifiers*/) {
  if (!IsRow(index) || IsUnbindableKey(keyCode)) return;
  forms::TextBox& field = *keyFields[static_cast<std::size_t>(index)];
  if (keyCode == KeyBackspace) {
    field.setText("");
    rowKeys_[static_cast<std::size_t>(index)] = 0;
    PushEngineConfig();
    return;
  }
  // Setting the text raises Change, which stores the code of the name; the
  // real code then overrides it, so a key shown "Err" still fires.
  field.setText(key_names::KeyCodeToName(static_cast<std::int16_t>(keyCode)));
  rowKeys_[static_cast<std::size_t>(index)] = keyCode;
  PushEngineConfig();
}

void MainWindow::KeyFieldChanged(int index) {
  if (!IsRow(index)) return;
  const auto row = static_cast<std::size_t>(index);
  rowKeys_[row] = key_names::KeyNameToCode(keyFields[row]->text());
  PushEngineConfig();
}

void MainWindow::KeyFieldLostFocus(int index) {
  // Tab never reaches KeyDown: it moves the focus, so it is bound on the way out.
  if (sys.input.keyState(platform::VK_TAB_) < 0) KeyFieldKeyDown(index, platform::VK_TAB_, 0);
}

void MainWindow::KeyFieldMouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
  if (button != RightButton || !IsRow(index)) return;
  forms::TextBox& field = *keyFields[static_cast<std::size_t>(index)];
  // Disabling and enabling the field keeps the system's own edit menu from showing.
  field.setEnabled(false);
  field.setEnabled(true);
  menuField = &field;
  sys.desktop.setForegroundWindow(windowId());
  sys.shell.popupMenu(keyFieldMenu);
}

void MainWindow::NumPadItemClicked(int index) {
  if (!menuField || index < 0 || index > 9) return;
  // Change turns the name into 96 + index whatever the state of Num Lock.
  menuField->setText("Num" + std::to_string(index));
}

void MainWindow::ClearKeyClicked() {
  if (!menuField) return;
  menuField->setText("");
  const int row = menuField->index();
  if (IsRow(row)) {
    rowKeys_[static_cast<std::size_t>(row)] = 0;
    PushEngineConfig();
  }
}

}  // namespace quorvane::shell

// The start/stop hotkey: set in a small dialog from the tray menu,
// registered with the system, and pressed from anywhere as the start button.
#include "shell/main_window.h"
#include "shell/toggle_hot_key_dialog.h"

namespace quorvane::shell {

namespace {

using platform::HotKeyRegistration;
using ui_text::Text;

const char* Outcome(HotKeyRegistration r) {
  switch (r) {
    case HotKeyRegistration::Registered: return "registered";
    case HotKeyRegistration::Taken: return "held by another program";
    case HotKeyRegistration::Refused: return "refused by the system";
  }
  return "";
}

}  // namespace

void MainWindow::LoadToggleHotKey(const HotKeyCombination& combination) {
  // A combination the program would not take from the dialog counts as none,
  // and so do modifiers without a key.
  const HotKeyCombination usable = !combination.none() && IsUsableCombination(combination) ? combination
                                                                                           : HotKeyCombination{};
  const HotKeyRegistration r = toggleHotKey_.load(usable);
  PushToggleKey();
  if (usable.none()) return;
  log_.write("hotkey: " + CombinationName(usable) + " " + Outcome(r));
  // It stays the setting: the player may close the other program and start again.
  if (r == HotKeyRegistration::Taken)
    sys.shell.messageBox(ui_text::Fill(language_, Text::HotKeyNotRegistered, CombinationName(usable)),
                         std::string(uiText(Text::NoteTitle)), platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
}

void MainWindow::ToggleHotKeyItemClicked() {
  retiredHotKeyDialog_.reset();
  if (!hotKeyDialog_) {
    hotKeyDialog_ = std::make_unique<ToggleHotKeyDialog>(language_, toggleHotKey_.combination());
    hotKeyDialog_->onOk = [this] { HotKeyDialogOk(); };
    hotKeyDialog_->onCancel = [this] { CloseHotKeyDialog(); };
    ShowHotKeyDialogFont();
    sys.forms.create(*hotKeyDialog_);
    sys.forms.center(*hotKeyDialog_);
    hotKeyDialog_->setVisible(true);
  }
  sys.forms.bringToFront(*hotKeyDialog_);
  hotKeyDialog_->keyField.setFocus();
}

void MainWindow::ShowHotKeyDialogFont() {
  if (!hotKeyDialog_) return;
  const forms::Font font = pickerFont(*hotKeyDialog_);
  hotKeyDialog_->setFont(font);
  for (forms::Control* c : hotKeyDialog_->controls()) c->setFont(font);
}

void MainWindow::HotKeyDialogOk() {
  if (!hotKeyDialog_) return;
  const HotKeyCombination chosen = hotKeyDialog_->chosen();
  const auto tell = [&](Text message) {
    sys.shell.messageBox(ui_text::Fill(language_, message, CombinationName(chosen)),
                         std::string(uiText(Text::NoteTitle)), platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
    if (hotKeyDialog_) hotKeyDialog_->keyField.setFocus();
  };
  if (!IsUsableCombination(chosen)) {
    tell(Text::HotKeyTakesTyping);
    return;
  }
  const HotKeyRegistration r = toggleHotKey_.change(chosen);
  PushToggleKey();
  log_.write("hotkey: " + (chosen.none() ? std::string("none") : CombinationName(chosen)) + " " + Outcome(r));
  switch (r) {
    case HotKeyRegistration::Registered: CloseHotKeyDialog(); break;
    case HotKeyRegistration::Taken: tell(Text::HotKeyTaken); break;
    case HotKeyRegistration::Refused: tell(Text::HotKeyRefused); break;
  }
}

void MainWindow::CloseHotKeyDialog() {
  if (!hotKeyDialog_) return;
  sys.forms.destroy(*hotKeyDialog_);
  // Usually called from the dialog's own handler: it lives on until the next opening.
  retiredHotKeyDialog_ = std::move(hotKeyDialog_);
}

void MainWindow::PushToggleKey() {
  // Watched for only while the system holds it for this program: one that
  // another program holds is that program's.
  const HotKeyCombination& c = toggleHotKey_.combination();
  if (toggleHotKey_.registered()) engine_.setToggleKey(static_cast<std::uint32_t>(c.key), c.mods);
  else engine_.setToggleKey(0, 0);
}

void MainWindow::ToggleHotKeyPressed() {
  if (exiting_) return;
  StartStopClicked();
}

}  // namespace quorvane::shell

// Teaching a side-key slot: the button, the prompts and the countdown.
#include "platform/shell.h"
#include "shell/main_window.h"
#include "shell/settings_binding.h"
#include "ui_text/side_key_tip.h"

namespace quorvane::shell {

void MainWindow::ShowSideKeyCaption(int slot) {
  if (slot < 0 || slot >= engine::SlotCount) return;
  forms::Button& button = *sideKeyButtons[static_cast<std::size_t>(slot)];
  const engine::LearningState& learning = status_.learning;
  if (learning.active && learning.slot == slot) {
    // The seconds left until learning ends.
    button.setText(std::string(uiText(ui_text::Text::Waiting)) +
                   std::to_string(engine::LearningSeconds - learning.ticks));
    return;
  }
  // The button value names the input better than the message, when there is one.
  const engine::SideKey key = sideKeys_[static_cast<std::size_t>(slot)];
  std::string caption = std::string(uiText(ui_text::Text::SideKey)) + std::to_string(slot + 1);
  if (key.message > 0) caption = HexCaption(key.message);
  if (key.button > 0) caption = HexCaption(key.button);
  std::string tip = ui_text::SideKeyToolTip(language_, key.message, key.button);
  // A side button shows by the name a player knows, in the longest form the
  // button has room for; its numbers move to the tip.
  for (const std::string& name : ui_text::SideKeyCaptions(language_, key.message, key.button)) {
    const platform::Caption shown[] = {{&button, name}};
    const std::optional<int> spare = sys.forms.leastCaptionSpare(shown, button.font());
    if (spare && *spare < 0) continue;
    tip += " [" + caption + "]";
    caption = name;
    break;
  }
  button.setText(caption);
  button.setToolTip(tip);
}

void MainWindow::SideKeyButtonClicked(int k) {
  // The button must not keep the focus.
  updateLink.setFocus();
  if (status_.learning.active) return;
  if (k < 0 || k >= engine::SlotCount) return;

  const std::string note(uiText(ui_text::Text::NoteTitle));
  if (sideKeys_[static_cast<std::size_t>(k)].learned()) {
    const int answer = sys.shell.messageBox(std::string(uiText(ui_text::Text::RelearnQuestion)), note,
                                            platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
    if (answer == platform::IDNO_) return;
  } else {
    sys.shell.messageBox(std::string(uiText(ui_text::Text::LearnInstructions)), note,
                         platform::MB_OK_ | platform::MB_ICONINFORMATION_);
  }
  // The boxes are modal: learning starts only now, so the click that closed
  // the box is never captured. The countdown and the captured input come
  // back with the mapping's status.
  if (!engine_.beginLearning(k)) return;
  // Shown at once; the thread's own status follows.
  status_.learning = {true, k, 0};
  ShowSideKeyCaption(k);
}

}  // namespace quorvane::shell

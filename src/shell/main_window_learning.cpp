// Teaching a side-key slot: the button, the prompts and the countdown.
#include "platform/shell.h"
#include "shell/main_window.h"
#include "shell/settings_binding.h"

namespace quorvane::shell {

namespace {

constexpr const char* RelearnQuestion = "您已经设置过扩展键了, 是否要清除它再重新设置?";
constexpr const char* LearnInstructions =
    "请在点\"确定\"后, 五秒内按下鼠标(侧面)扩展按键, 软件会自动记录!\r\n\r\n"
    "注: 鼠标扩展键不包含\"DPI调节按键\"和\"罗技软件呼出键\"等特定功能键.";

}  // namespace

void MainWindow::ShowSideKeyCaption(int slot) {
  if (slot < 0 || slot >= engine::SlotCount) return;
  forms::Button& button = *sideKeyButtons[static_cast<std::size_t>(slot)];
  const engine::LearningState& learning = engine_.learning();
  if (learning.active && learning.slot == slot) {
    button.setText("等待:" + std::to_string(learning.ticks));
    return;
  }
  // The button value names the input better than the message, when there is one.
  const engine::SideKey key = engine_.sideKeys()[static_cast<std::size_t>(slot)];
  std::string caption = "扩展键" + std::to_string(slot + 1);
  if (key.message > 0) caption = HexCaption(key.message);
  if (key.button > 0) caption = HexCaption(key.button);
  button.setText(caption);
}

void MainWindow::SideKeyButtonClicked(int k) {
  // The button must not keep the focus.
  updateLink.setFocus();
  if (engine_.learning().active) return;
  if (k < 0 || k >= engine::SlotCount) return;

  if (engine_.sideKeys()[static_cast<std::size_t>(k)].learned()) {
    const int answer = sys.shell.messageBox(RelearnQuestion, "提示", platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
    if (answer == platform::IDNO_) return;
  } else {
    sys.shell.messageBox(LearnInstructions, "提示", platform::MB_OK_ | platform::MB_ICONINFORMATION_);
  }
  // The boxes are modal: learning starts only now, so the click that closed
  // the box is never captured.
  if (!engine_.beginLearning(k)) return;
  learningTimer.setEnabled(true);
  ShowSideKeyCaption(k);
}

void MainWindow::LearningTick() {
  const engine::LearningState learning = engine_.learning();
  engine_.learningTick();
  // The end of learning shows itself through learningEnded.
  if (engine_.learning().active) ShowSideKeyCaption(learning.slot);
}

void MainWindow::learningEnded(int slot) {
  learningTimer.setEnabled(false);
  ShowSideKeyCaption(slot);
}

}  // namespace quorvane::shell

// Teaching a side-key slot: the button, the prompts and the countdown.
#include <cstdio>

#include "engine/mLowLevelMouHook.h"
#include "platform/shell.h"
#include "shell/FrmMain.h"

namespace quorvane::shell {

namespace hook = mLowLevelMouHook;

namespace {

constexpr const char* RelearnQuestion = "您已经设置过扩展键了, 是否要清除它再重新设置?";
constexpr const char* LearnInstructions =
    "请在点\"确定\"后, 五秒内按下鼠标(侧面)扩展按键, 软件会自动记录!\r\n\r\n"
    "注: 鼠标扩展键不包含\"DPI调节按键\"和\"罗技软件呼出键\"等特定功能键.";

std::string Hex(std::int32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value));
  return buffer;
}

}  // namespace

void FrmMain::cmdCustom_Click(int k) {
  // The button must not keep the focus.
  WebLink.setFocus();
  if (hook::IsLearning) return;
  if (k < 0 || k >= hook::SlotCount) return;

  if (hook::ExtKeyMessage[k] != 0) {
    const int answer = sys.shell.messageBox(RelearnQuestion, "提示", platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
    if (answer == platform::IDNO_) return;
  } else {
    sys.shell.messageBox(LearnInstructions, "提示", platform::MB_OK_ | platform::MB_ICONINFORMATION_);
  }
  // The boxes are modal: learning starts only now, so the click that closed
  // the box is never captured.
  hook::LearnTicks = 0;
  hook::TargetActive = true;
  hook::ExtKeyMessage[k] = 0;
  hook::ExtKeyButton[k] = 0;
  hook::SaveOtherExtKeys(static_cast<std::int16_t>(k));
  hook::LearnSlot = static_cast<std::int16_t>(k);
  hook::IsLearning = true;
  TimerCustom.setEnabled(true);
  cmdCustom[k]->setText("等待:0");
}

void FrmMain::TimerCustom_Timer() {
  const int slot = hook::LearnSlot;
  if (slot < 0 || slot >= hook::SlotCount) return;
  forms::Button& button = *cmdCustom[slot];
  hook::LearnTicks += 1;
  if (hook::LearnTicks > 5) {
    button.setText("扩展键" + std::to_string(slot + 1));
    if (hook::ExtKeyMessage[slot] > 0) button.setText("0x" + Hex(hook::ExtKeyMessage[slot]));
    if (hook::ExtKeyButton[slot] > 0) button.setText("0x" + Hex(hook::ExtKeyButton[slot]));
    hook::RestoreOtherExtKeys(static_cast<std::int16_t>(slot));
    hook::IsLearning = false;
    TimerCustom.setEnabled(false);
  } else {
    button.setText("等待:" + std::to_string(hook::LearnTicks));
  }
}

}  // namespace quorvane::shell

// PLACEHOLDER: side-key learning.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::cmdCustom_Click(int) {}
void FrmMain::TimerCustom_Timer() {}
}  // namespace quorvane::shell

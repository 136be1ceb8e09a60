// PLACEHOLDER: arming, target gate and timers of the main window.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::cmdStart_Click() {}
void FrmMain::TimerAD_Timer() {}
void FrmMain::chkAllWindHook_Click() {}
void FrmMain::TimerDelay_Timer(int) {}
void FrmMain::ForegroundChanged() {}
}  // namespace quorvane::shell

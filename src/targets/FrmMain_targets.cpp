// PLACEHOLDER: the main window's side of the target list.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::cmdAddWind_Click() {}
void FrmMain::cmdDelWind_Click() {}
void FrmMain::lstWindows_KeyUp(int, int) {}
}  // namespace quorvane::shell

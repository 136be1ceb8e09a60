// PLACEHOLDER: start-up.
#include "shell/FrmMain.h"

namespace quorvane::shell {
bool FrmMain::Form_Initialize() { return true; }
void FrmMain::Form_Load() {}
bool FrmMain::Start() { return true; }
}  // namespace quorvane::shell

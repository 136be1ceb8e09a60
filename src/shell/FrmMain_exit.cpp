// PLACEHOLDER: shutdown.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::cmdExit_Click() {}
void FrmMain::mnuEndMe_Click() {}
void FrmMain::SessionEnding() {}
}  // namespace quorvane::shell

// PLACEHOLDER: the key fields and their menu.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::TxtHotKey_KeyDown(int, int, int) {}
void FrmMain::TxtHotKey_Change(int) {}
void FrmMain::TxtHotKey_LostFocus(int) {}
void FrmMain::TxtHotKey_MouseDown(int, int, int, float, float) {}
void FrmMain::mnuNumKey_Click(int) {}
void FrmMain::mnuClearKey_Click() {}
}  // namespace quorvane::shell

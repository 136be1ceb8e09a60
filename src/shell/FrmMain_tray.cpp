// PLACEHOLDER: hiding to and showing from the tray, the tray's menu.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::cmdHide_Click() {}
void FrmMain::RequestUnload() {}
void FrmMain::Form_Unload(bool&) {}
void FrmMain::mnuShowForm_Click() {}
void FrmMain::FlySysTray_MouseDown(int) {}
void FrmMain::FlySysTray_MouseDblClick(int) {}
void FrmMain::mnuGotoTesk_Click() {}
}  // namespace quorvane::shell

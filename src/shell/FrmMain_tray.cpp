// Hiding to and showing from the tray, and the tray icon's mouse handling.
#include "shell/FrmMain.h"
#include "shell/web_addresses.h"

namespace quorvane::shell {

void FrmMain::cmdHide_Click() { RequestUnload(); }

void FrmMain::RequestUnload() {
  bool cancel = false;
  Form_Unload(cancel);
}

void FrmMain::Form_Unload(bool& cancel) {
  // The enabled state of cmdExit is the exit flag: only the exit command clears it.
  if (!cmdExit.enabled()) {
    TakeExitPath(/*tellUser=*/true);
    sys.shell.endProcess();
    return;
  }
  cancel = true;
  setWindowState(forms::WindowState::Minimized);
  setVisible(false);
  sys.browser.setVisible(false);
  FlySysTray.setInTray(true);
  if (!cmdHide.tag().empty()) return;
  FlySysTray.ShowTipMessage(1, "提示", ProductTitle);
  cmdHide.setTag("标记提示过了");
}

void FrmMain::mnuShowForm_Click() {
  setWindowState(forms::WindowState::Normal);
  setVisible(true);
  sys.browser.setVisible(true);
}

void FrmMain::FlySysTray_MouseDown(int button) {
  if (button == 2) {
    sys.desktop.setForegroundWindow(windowId());
    sys.shell.popupMenu(mnuMMMM);
  } else {
    mnuShowForm_Click();
  }
}

void FrmMain::FlySysTray_MouseDblClick(int) { mnuShowForm_Click(); }

void FrmMain::mnuGotoTesk_Click() { WebLink_Click(); }

}  // namespace quorvane::shell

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
  // Only the exit command ends the program; closing and hiding go to the tray.
  if (exiting_) {
    TakeExitPath(/*tellUser=*/true);
    sys.shell.endProcess();
    return;
  }
  cancel = true;
  setWindowState(forms::WindowState::Minimized);
  setVisible(false);
  sys.browser.setVisible(false);
  FlySysTray.setInTray(true);
  // The balloon explains where the window went, once a run.
  if (balloonShown_) return;
  FlySysTray.ShowTipMessage(1, "提示", ProductTitle);
  balloonShown_ = true;
}

void FrmMain::mnuShowForm_Click() {
  setWindowState(forms::WindowState::Normal);
  setVisible(true);
  sys.browser.setVisible(true);
  // Shown is not enough: the window may merely be covered by a game's.
  sys.forms.bringToFront(*this);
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

void FrmMain::mnuRealScanCodes_Click() { setRealScanCodes(!realScanCodes()); }

void FrmMain::setRealScanCodes(bool on) {
  synthesis_.setRealScanCodes(on);
  mnuRealScanCodes->checked = on;
}

}  // namespace quorvane::shell

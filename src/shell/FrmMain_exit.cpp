// Ending the program: the exit command and the end of the user's session.
#include "settings/mINIFile.h"
#include "shell/FrmMain.h"

namespace quorvane::shell {

void FrmMain::cmdExit_Click() {
  exiting_ = true;
  cmdExit.setEnabled(false);
  RequestUnload();
}

void FrmMain::mnuEndMe_Click() { cmdExit_Click(); }

void FrmMain::TakeExitPath() {
  if (exitPathTaken_) return;
  exitPathTaken_ = true;
  // Learning holds the other side keys aside: it ends first, so they are
  // saved as they are and not as the empty slots learning shows.
  engine_.endLearning();
  // The hook goes before the save: a slow save must not hold every mouse
  // event on the desktop. "StartBool" still records that the mapping was on.
  if (started_) {
    sys.input.removeMouseHook();
    engine_.stop();
  }
  hookWatch_.setEnabled(false);
  mINIFile::SaveSettings(*this);
  TimerAD.setEnabled(false);
  FlySysTray.setInTray(false);
}

void FrmMain::SessionEnding() {
  // A logoff or shutdown must neither be blocked by the hide path nor lose
  // the run's settings: the system ends the process after this returns.
  TakeExitPath();
}

}  // namespace quorvane::shell

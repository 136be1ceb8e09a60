// Ending the program: the exit command and the end of the user's session.
#include "engine/mLowLevelMouHook.h"
#include "shell/FrmMain.h"
#include "shell/settings_binding.h"

namespace quorvane::shell {

void FrmMain::cmdExit_Click() {
  // Disabling the button is what makes the Unload event take the exit path.
  cmdExit.setEnabled(false);
  RequestUnload();
}

void FrmMain::mnuEndMe_Click() { cmdExit_Click(); }

void FrmMain::TakeExitPath() {
  if (exitPathTaken_) return;
  exitPathTaken_ = true;
  SaveSettings(*this);
  // Saved before unhooking, so "StartBool" records that the mapping was on.
  if (mLowLevelMouHook::IsStarted) mLowLevelMouHook::RemoveMouseHook();
  TimerAD.setEnabled(false);
  FlySysTray.setInTray(false);
}

void FrmMain::SessionEnding() {
  // A logoff or shutdown must neither be blocked by the hide path nor lose
  // the run's settings: the system ends the process after this returns.
  TakeExitPath();
}

}  // namespace quorvane::shell

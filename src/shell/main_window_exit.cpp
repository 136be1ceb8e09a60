// Ending the program: the exit command and the end of the user's session.
#include "shell/main_window.h"

namespace quorvane::shell {

void MainWindow::ExitClicked() {
  exiting_ = true;
  exitButton.setEnabled(false);
  RequestUnload();
}

void MainWindow::ExitItemClicked() { ExitClicked(); }

void MainWindow::TakeExitPath(bool tellUser) {
  if (exitPathTaken_) return;
  exitPathTaken_ = true;
  // Learning holds the other side keys aside: it ends first, so they are
  // saved as they are and not as the empty slots learning shows. The hook
  // goes before the save: a slow save must not hold every mouse event on the
  // desktop, and no click still waiting for its delay may land after the
  // exit. "StartBool" still records that the mapping was on.
  engine_.shutDown();
  sideKeys_ = engine_.sideKeys();
  const bool targetsSaved = SaveSettings();
  mainTick.setEnabled(false);
  trayIcon.setInTray(false);
  // The process ends without unwinding: the log's last lines are written now.
  log_.setOn(false);
  // Told once the mapping is off and the icon gone, so nothing waits on the answer.
  if (!targetsSaved && tellUser)
    sys.shell.messageBox(std::string(uiText(ui_text::Text::TargetsNotSaved)),
                         std::string(uiText(ui_text::Text::NoteTitle)),
                         platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
}

void MainWindow::SessionEnding() {
  // A logoff or shutdown must neither be blocked by the hide path nor lose
  // the run's settings: the system ends the process after this returns, so
  // no message box may hold it up.
  TakeExitPath(/*tellUser=*/false);
}

}  // namespace quorvane::shell

// Ending the program: the exit command and the end of the user's session.
#include "shell/main_window.h"
#include "shell/single_instance.h"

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
  // A button held at the exit command is let go before the process ends:
  // its release must not reach the game without its press.
  engine_.shutDown(/*waitForReleases=*/tellUser);
  // The hotkey goes with the hook; its setting is saved.
  toggleHotKey_.release();
  CloseHotKeyDialog();
  sideKeys_ = engine_.sideKeys();
  settingsKeeping_.look.setEnabled(false);
  const std::optional<settings::SaveResult> saved = SaveSettings();
  mainTick.setEnabled(false);
  trayIcon.setInTray(false);
  // Told once the mapping is off and the icon gone, so nothing waits on the
  // answer; at the end of the session only the log is told.
  if (saved && !saved->saved()) {
    ReportSaveProblem(*saved, tellUser);
  } else if (saved && saved->report["Windows"] == settings::WriteOutcome::TooLong && tellUser) {
    sys.shell.messageBox(std::string(uiText(ui_text::Text::TargetsNotSaved)),
                         std::string(uiText(ui_text::Text::NoteTitle)),
                         platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  }
  // The process ends without unwinding: the log's last lines are written now.
  log_.setOn(false);
}

void MainWindow::CloseRequested() {
  // Whoever asked waits for the process to go, and may end it by force
  // after a while: nothing here waits for the player.
  exiting_ = true;
  exitButton.setEnabled(false);
  TakeExitPath(/*tellUser=*/false);
  single_instance::ReleaseInstance(sys.shell);
  sys.shell.endProcess();
}

void MainWindow::SessionEnding() {
  // A logoff or shutdown must neither be blocked by the hide path nor lose
  // the run's settings: the system ends the process after this returns, so
  // no message box may hold it up; a save that fails goes to the log.
  TakeExitPath(/*tellUser=*/false);
}

}  // namespace quorvane::shell

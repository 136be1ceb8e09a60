// Hiding to and showing from the tray, and the tray icon's mouse handling.
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace quorvane::shell {

void MainWindow::HideClicked() { RequestUnload(); }

void MainWindow::RequestUnload() {
  bool cancel = false;
  Unload(cancel);
}

void MainWindow::Unload(bool& cancel) {
  // Only the exit command ends the program; closing and hiding go to the tray.
  if (exiting_) {
    TakeExitPath(/*tellUser=*/true);
    // Last: a copy started from here on runs.
    single_instance::ReleaseInstance(sys.shell);
    sys.shell.endProcess();
    return;
  }
  cancel = true;
  setWindowState(forms::WindowState::Minimized);
  setVisible(false);
  sys.browser.setVisible(false);
  trayIcon.setInTray(true);
  // The balloon explains where the window went, once a run.
  if (balloonShown_) return;
  trayIcon.showBalloon(1, std::string(uiText(ui_text::Text::NoteTitle)),
                       std::string(uiText(ui_text::Text::HideBalloon)));
  balloonShown_ = true;
}

void MainWindow::ShowWindowClicked() {
  setWindowState(forms::WindowState::Normal);
  setVisible(true);
  sys.browser.setVisible(true);
  // Shown is not enough: the window may merely be covered by a game's.
  sys.forms.bringToFront(*this);
}

void MainWindow::TrayMouseDown(int button) {
  if (button == 2) {
    sys.desktop.setForegroundWindow(windowId());
    sys.shell.popupMenu(trayMenu);
  } else {
    ShowWindowClicked();
  }
}

void MainWindow::TrayDoubleClick(int) { ShowWindowClicked(); }

void MainWindow::VisitSiteClicked() { UpdateLinkClicked(); }

void MainWindow::RealScanCodesClicked() { setRealScanCodes(!realScanCodes()); }

void MainWindow::setRealScanCodes(bool on) {
  // How the system reads keys is one switch for every game.
  rows_.main().realScanCodes = on;
  for (auto& [game, rows] : rows_.games()) rows.realScanCodes = on;
  PushEngineConfig();
  realScanCodesItem->checked = on;
}

}  // namespace quorvane::shell

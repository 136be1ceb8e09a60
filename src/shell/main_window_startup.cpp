// Start-up: the single-instance guard, then the window's Load sequence.
#include "mapping/held_keys_record.h"
#include "settings/ini_file.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace quorvane::shell {

bool MainWindow::Initialize() {
  // No settings are read before the guard, so a second copy warns in the
  // system's language.
  if (!single_instance::EnsureSingleInstance(sys.shell, language_)) return false;
  sys.shell.initCommonControls();  // its answer does not matter
  sys.shell.hideFromTaskList();
  sys.desktop.enableDebugPrivilege();  // without it fewer processes can be told apart
  return true;
}

void MainWindow::ShowAsLoaded() {
  loaded_ = true;
  updateLink.setVisible(true);
  ShowTexts();
}

void MainWindow::Load() {
  ShowAsLoaded();
  LoadSettings();
  // A copy ended hard (a kill, End task) ran no code to let its keys go:
  // before anything is mapped, those it left down go up. After the guard:
  // a running copy's keys are its own.
  engine_.keepHeldKeysIn(sys.heldKeysFile, ini::AppFolder(sys.profile) + std::string(mapping::HeldKeysFileName));
  PushEngineConfig();
  PushGateInputs();
  // The caption, title band and link show from here on: the fonts are fitted to them.
  ShowFonts();
  setIcon(programPicture_.handle);
  trayIcon.setInTray(true);
  BannerSetUp();
  // From here on a change is saved soon after it is made; a file that could
  // not be read is left alone.
  settingsKeeping_.look.setEnabled(settingsKeeping_.file != platform::FileState::Unreadable);
}

bool MainWindow::Start() {
  if (!Initialize()) return false;
  // The windows exist (hidden) before Load, as the tray icon needs its own.
  sys.forms.create(*this);
  Load();
  sys.forms.center(*this);
  setWindowState(forms::WindowState::Normal);
  setVisible(true);
  // A second start, having warned, asks this copy to come to the front.
  sys.shell.listenForShowRequests([this, alive = std::weak_ptr<MainWindow*>(alive_)] {
    if (!alive.expired() && !exiting_) ShowWindowClicked();
  });
  return true;
}

}  // namespace quorvane::shell

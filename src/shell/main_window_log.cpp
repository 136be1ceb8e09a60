// The diagnostic log: on and off from the settings file and the tray menu.
#include "shell/main_window.h"

namespace quorvane::shell {

void MainWindow::setLogging(bool on) {
  log_.setOn(on);
  // A log that could not start shows unticked.
  logItem->checked = log_.on();
}

void MainWindow::LogClicked() { setLogging(!logging()); }

}  // namespace quorvane::shell

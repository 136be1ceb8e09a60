// The tray icon's picture and tip, following the run state and the
// mapping thread's status.
#include "shell/main_window.h"

namespace quorvane::shell {

void MainWindow::setTrayPictures(const TrayPictures& pictures) {
  trayPictures_ = pictures;
  ShowTrayState();
}

void MainWindow::setTrayPicture(const controls::Picture& picture) {
  programPicture_ = picture;
  ShowTrayState();
}

void MainWindow::ShowTrayState() {
  const TrayLook look = TrayLookOf(language_, started_, status_);
  // The shell is told only of a change: statuses come often, looks seldom change.
  if (look.tip != trayIcon.tip()) trayIcon.setTip(look.tip);
  const controls::Picture& own = trayPictures_[static_cast<std::size_t>(look.state)];
  const controls::Picture& picture = own.type == controls::Picture::TypeIcon ? own : programPicture_;
  if (!(picture == trayIcon.icon())) trayIcon.setTrayIcon(picture);
  trayLook_ = look;
}

}  // namespace quorvane::shell

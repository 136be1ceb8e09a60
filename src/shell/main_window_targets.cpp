// The main window's side of the target list.
#include "shell/main_window.h"
#include "targets/target_picker.h"

namespace quorvane::shell {

namespace {
constexpr int KeyDelete = 46;
}  // namespace

void MainWindow::AddTargetClicked() {
  // Not modal: the main window and the gate keep working while it is open.
  picker().setVisible(true);
}

void MainWindow::RemoveTargetClicked() {
  // The list box shows the targets item for item: its selection is a target's position.
  if (targetListBox.listCount() == 0 || targetListBox.listIndex() < 0) return;
  targetList_.removeAt(targetListBox.listIndex());
}

void MainWindow::TargetListKeyUp(int keyCode, int /*shift*/) {
  if (keyCode == KeyDelete) RemoveTargetClicked();
}

}  // namespace quorvane::shell

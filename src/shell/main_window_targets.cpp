// The main window's side of the target list.
#include "shell/FrmMain.h"
#include "targets/FrmWind.h"

namespace quorvane::shell {

namespace {
constexpr int KeyDelete = 46;
}  // namespace

void FrmMain::cmdAddWind_Click() {
  // Not modal: the main window and the gate keep working while it is open.
  frmWind().setVisible(true);
}

void FrmMain::cmdDelWind_Click() {
  // The list box shows the targets item for item: its selection is a target's position.
  if (lstWindows.listCount() == 0 || lstWindows.listIndex() < 0) return;
  targetList.removeAt(lstWindows.listIndex());
}

void FrmMain::lstWindows_KeyUp(int keyCode, int /*shift*/) {
  if (keyCode == KeyDelete) cmdDelWind_Click();
}

}  // namespace quorvane::shell

#include "targets/mEnumWindows.h"

#include "shell/FrmMain.h"
#include "targets/FrmWind.h"
#include "targets/mListBox.h"

namespace quorvane::mEnumWindows {

using platform::WindowId;

std::uint32_t GetWindowProcessId(platform::Desktop& desktop, WindowId window) {
  return desktop.windowProcessId(window);
}

std::string GetProcessExePath(platform::Desktop& desktop, std::uint32_t processId) {
  return desktop.processImagePath(processId).value_or(std::string());
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsForegroundTarget(shell::FrmMain& frm) {
  platform::Desktop& desktop = frm.sys.desktop;
  const WindowId foreground = desktop.foregroundWindow();
  const WindowId mainWindow = frm.windowId();
  const WindowId picker = frm.frmWind().windowId();
  // An id of 0 is "no window", never one of ours: no focus at all is not our window.
  if (foreground != 0 && (foreground == mainWindow || foreground == picker)) return false;
  if (frm.chkAllWindHook.value() == 1) return true;
  const std::string path = GetProcessExePath(desktop, GetWindowProcessId(desktop, foreground));
  if (path.empty()) return false;
  return mListBox::FindListItem(frm.lstWindows, BaseName(path)) >= 0;
}

void SetTopMost(platform::Desktop& desktop, WindowId window, bool onTop) { desktop.setTopMost(window, onTop); }

}  // namespace quorvane::mEnumWindows

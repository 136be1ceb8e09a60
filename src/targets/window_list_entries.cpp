// The picker's list of open windows.
#include "platform/forms/form.h"
#include "targets/target_picker.h"
#include "targets/window_list.h"
#include "text/utf8.h"

namespace quorvane::window_list {

using platform::WindowId;

std::string PickerEntry(std::string_view baseName, std::string_view title) {
  std::string line(text::FirstChars(baseName, ProcessColumnWidth));
  const std::size_t shown = text::CountChars(line);
  if (shown < ProcessColumnWidth) line.append(ProcessColumnWidth - shown, ' ');
  line += "|   ";
  line += title;
  return line;
}

void RefreshWindowList(targets::TargetPicker& picker) {
  picker.ClearLines();
  picker.desktop().enumWindows([&picker](WindowId window) { return ListWindowProc(picker, window); });
}

bool ListWindowProc(targets::TargetPicker& picker, WindowId window) {
  platform::Desktop& desktop = picker.desktop();
  // The tests run in this order; the cheap ones spare a process open.
  if (!(desktop.isWindowVisible(window) && desktop.isWindowEnabled(window))) return true;
  if (window == picker.host().pickerOwner().windowId() || window == picker.windowId()) return true;
  if (desktop.parentWindow(window) != 0) return true;
  const std::string path = GetProcessExePath(desktop, GetWindowProcessId(desktop, window));
  if (path.empty()) return true;
  const std::string baseName = BaseName(path);
  const std::string title = desktop.windowText(window);
  const std::string className = desktop.className(window);
  if (title.empty() || className.empty()) return true;
  picker.AddLine(baseName, PickerEntry(baseName, title));
  return true;
}

}  // namespace quorvane::window_list

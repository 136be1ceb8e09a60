#include "targets/window_list.h"

namespace quorvane::window_list {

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

void SetTopMost(platform::Desktop& desktop, WindowId window, bool onTop) { desktop.setTopMost(window, onTop); }

}  // namespace quorvane::window_list

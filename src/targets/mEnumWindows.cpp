#include "targets/mEnumWindows.h"

#include "text/trim.h"

namespace quorvane::mEnumWindows {

using platform::WindowId;

std::uint32_t GetWindowProcessId(platform::Desktop& desktop, WindowId window) {
  return desktop.windowProcessId(window);
}

std::string GetProcessExePath(platform::Desktop& desktop, std::uint32_t processId) {
  const std::optional<std::string> raw = desktop.processImagePath(processId);
  return raw ? CleanBufferText(*raw) : std::string();
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('\\');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string CleanBufferText(std::string_view buffer) {
  std::string_view text = text::TrimSpaces(buffer);
  text = text.substr(0, text.find('\0'));
  text = text.substr(0, text.find('\n'));
  return std::string(text);
}

void SetTopMost(platform::Desktop& desktop, WindowId window, bool onTop) { desktop.setTopMost(window, onTop); }

}  // namespace quorvane::mEnumWindows

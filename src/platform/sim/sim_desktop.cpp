#include "platform/sim/sim_desktop.h"

#include <algorithm>

namespace quorvane::sim {

using platform::WindowId;

WindowId SimDesktop::addWindow(const SimWindow& w) {
  WindowId id = nextId_;
  nextId_ += 4;
  setWindowId(id, w);
  return id;
}

void SimDesktop::setWindowId(WindowId id, const SimWindow& w) {
  windows_[id] = w;
  std::erase(zOrder_, id);
  zOrder_.insert(zOrder_.begin(), id);
}

void SimDesktop::closeWindow(WindowId id) {
  windows_.erase(id);
  std::erase(zOrder_, id);
  if (foreground_ == id) {
    foreground_ = 0;
    if (listener_) listener_();
  }
}

void SimDesktop::activate(WindowId id) {
  if (id != 0 && windows_.count(id)) {
    std::erase(zOrder_, id);
    zOrder_.insert(zOrder_.begin(), id);
  }
  foreground_ = id;
  if (listener_) listener_();
}

void SimDesktop::activateUnreported(WindowId id) {
  auto listener = std::move(listener_);
  activate(id);
  listener_ = std::move(listener);
}

SimWindow* SimDesktop::window(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

std::uint32_t SimDesktop::windowProcessId(WindowId id) {
  ++calls.windowProcessId;
  const SimWindow* w = window(id);
  return w ? w->processId : 0;
}

std::optional<std::string> SimDesktop::processImagePath(std::uint32_t pid) {
  ++calls.processQueries;
  auto it = processes.find(pid);
  if (pid == 0 || it == processes.end() || !it->second.canOpen) return std::nullopt;
  ++processOpens;
  // The module-name call writes the path into a 512-byte buffer and returns its length.
  std::string path = it->second.exePath.substr(0, 511);
  return path;
}

std::optional<platform::ProcessIdentity> SimDesktop::processIdentity(std::uint32_t pid,
                                                                     platform::ProcessAccess access) {
  ++calls.processQueries;
  auto it = processes.find(pid);
  if (pid == 0 || it == processes.end() || !it->second.canOpen) return std::nullopt;
  ++processOpens;
  lastAccess = access;
  return platform::ProcessIdentity{it->second.exePath.substr(0, 511), it->second.startTime, it->second.elevated};
}

void SimDesktop::enumWindows(const std::function<bool(WindowId)>& callback) {
  ++calls.enumWindows;
  const std::vector<WindowId> order = zOrder_;  // windows may close during the walk
  for (WindowId id : order)
    if (!callback(id)) break;
}

bool SimDesktop::isWindowVisible(WindowId id) {
  const SimWindow* w = window(id);
  return w && w->visible;
}

bool SimDesktop::isWindowEnabled(WindowId id) {
  const SimWindow* w = window(id);
  return w && w->enabled;
}

WindowId SimDesktop::parentWindow(WindowId id) {
  const SimWindow* w = window(id);
  return w ? w->parent : 0;
}

namespace {
// As GetWindowTextA/GetClassNameA leave a buffer prefilled with spaces: the
// text cut to bufferBytes - 1, a NUL, then the spaces that were there.
std::string FillBuffer(const std::string& text, std::size_t bufferBytes) {
  std::string buffer(bufferBytes, ' ');
  if (bufferBytes == 0) return buffer;
  const std::size_t n = std::min(text.size(), bufferBytes - 1);
  buffer.replace(0, n, text.substr(0, n));
  buffer[n] = '\0';
  return buffer;
}
}  // namespace

std::string SimDesktop::windowTextBuffer(WindowId id, std::size_t bufferBytes) {
  const SimWindow* w = window(id);
  return FillBuffer(w ? w->title : std::string(), bufferBytes);
}

std::string SimDesktop::classNameBuffer(WindowId id, std::size_t bufferBytes) {
  const SimWindow* w = window(id);
  return FillBuffer(w ? w->className : std::string(), bufferBytes);
}

void SimDesktop::setTopMost(WindowId id, bool onTop) {
  ++calls.setTopMost;
  topMostCalls.emplace_back(id, onTop);
  if (SimWindow* w = window(id)) w->topMost = onTop;
}

bool SimDesktop::setForegroundWindow(WindowId id) {
  if (!window(id)) return false;
  activate(id);
  return true;
}

std::optional<int> SimDesktop::measureTextWidth(WindowId id, const std::string& text, const forms::Font& font) {
  measurements.push_back({id, text, font});
  if (unmeasurableTexts.count(text)) return std::nullopt;
  int width = 0;
  for (unsigned char c : text) {
    if (c < 0x80) width += 6;
    else if ((c & 0xC0) != 0x80) width += 12;  // a lead byte starts one wide character
  }
  return width;
}

}  // namespace quorvane::sim

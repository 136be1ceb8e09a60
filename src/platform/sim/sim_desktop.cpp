#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <string_view>

#include "platform/reported_text.h"
#include "text/utf8.h"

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
    if (reportsChanges && listener_) {
      listener_();
      if (afterReport) afterReport();
    }
  }
}

void SimDesktop::activate(WindowId id) {
  if (!reportsChanges) {
    activateUnreported(id);
    return;
  }
  if (id != 0 && windows_.contains(id)) {
    std::erase(zOrder_, id);
    zOrder_.insert(zOrder_.begin(), id);
  }
  foreground_ = id;
  if (listener_) {
    listener_();
    if (afterReport) afterReport();
  }
}

void SimDesktop::activateUnreported(WindowId id) {
  if (id != 0 && windows_.contains(id)) {
    std::erase(zOrder_, id);
    zOrder_.insert(zOrder_.begin(), id);
  }
  foreground_ = id;
}

void SimDesktop::moveWindow(WindowId id, const platform::Rect& rect) {
  SimWindow* w = window(id);
  if (!w) return;
  w->rect = rect;
  if (reportsChanges && movesOf_ == id && moveListener_) {
    const std::function<void()> listener = moveListener_;
    listener();
    if (afterReport) afterReport();
  }
}

std::optional<platform::Rect> SimDesktop::windowRect(WindowId id) {
  const SimWindow* w = window(id);
  if (!w) return std::nullopt;
  return w->rect;
}

bool SimDesktop::isTaskbar(WindowId id) {
  const SimWindow* w = window(id);
  return w && w->taskbar;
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
  // The module-name call writes at most 511 bytes and its NUL.
  std::string path = platform::PathText(std::string_view(it->second.exePath).substr(0, 511));
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<platform::ProcessIdentity> SimDesktop::processIdentity(std::uint32_t pid,
                                                                     platform::ProcessAccess access) {
  ++calls.processQueries;
  auto it = processes.find(pid);
  if (pid == 0 || it == processes.end() || !it->second.canOpen) return std::nullopt;
  ++processOpens;
  lastAccess = access;
  std::string path = platform::PathText(std::string_view(it->second.exePath).substr(0, 511));
  if (path.empty()) return std::nullopt;
  return platform::ProcessIdentity{std::move(path), it->second.startTime, it->second.elevated};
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
// The title and class-name calls write at most 254 UTF-16 units and their NUL.
std::string WindowLine(const std::string& text) { return platform::WindowLineText(text::FirstUtf16Units(text, 254)); }
}  // namespace

std::string SimDesktop::windowText(WindowId id) {
  const SimWindow* w = window(id);
  return w ? WindowLine(w->title) : std::string();
}

std::string SimDesktop::className(WindowId id) {
  const SimWindow* w = window(id);
  return w ? WindowLine(w->className) : std::string();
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
  if (unmeasurableTexts.contains(text)) return std::nullopt;
  int width = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) width += 6;
    else if ((c & 0xC0) != 0x80) width += 12;  // a lead byte starts one wide character
  }
  return width;
}

}  // namespace quorvane::sim

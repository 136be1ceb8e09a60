#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quorvane::sim {

struct SimWindow {
  std::uint32_t processId = 0;
  std::string title;
  std::string className = "SimWindowClass";
  bool visible = true;
  bool enabled = true;
  platform::WindowId parent = 0;  // parent or owner
  bool topMost = false;
  // Where it lies; by default the whole of a large screen, so the pointer is
  // inside unless a test says otherwise.
  platform::Rect rect{0, 0, 1920, 1080};
  bool taskbar = false;  // the shell's taskbar or its notification area
};

struct SimProcess {
  std::string exePath;  // what the module-name call reports, as it reports it
  bool canOpen = true;  // false: another user's or a protected process
  std::uint64_t startTime = 1;
  bool elevated = false;  // started as administrator
};

// Windows with owners, processes and executables, z-order and the foreground.
class SimDesktop : public platform::Desktop {
 public:
  // --- the test's side
  platform::WindowId addWindow(const SimWindow& w);             // on top of the z-order
  void setWindowId(platform::WindowId id, const SimWindow& w);  // a window with a chosen id
  void closeWindow(platform::WindowId id);
  void addProcess(std::uint32_t pid, const SimProcess& p) { processes[pid] = p; }
  void endProcess(std::uint32_t pid) { processes.erase(pid); }
  // Brings a window to the front and reports the change.
  void activate(platform::WindowId id);
  // The same switch with no report, as a platform whose reports come late
  // (or never, as Wine's for other processes' windows) would show it.
  void activateUnreported(platform::WindowId id);
  // Moves or resizes a window, and reports it to a listener for that window.
  void moveWindow(platform::WindowId id, const platform::Rect& rect);
  // False: the desktop reports nothing by itself (as under Wine), and the
  // program has to look.
  bool reportsChanges = true;
  // Run after each report, as the listener's thread carries on after it.
  std::function<void()> afterReport;
  SimWindow* window(platform::WindowId id);

  std::map<std::uint32_t, SimProcess> processes;
  bool debugPrivilegeGranted = true;
  int processOpens = 0;
  // How often the program asked for each of these, so a test can tell what
  // one mouse event cost.
  struct Calls {
    int foregroundWindow = 0;
    int windowProcessId = 0;
    int processQueries = 0;  // identity and image-path queries
    int enumWindows = 0;
    int setTopMost = 0;
    bool operator==(const Calls&) const = default;
  } calls;
  platform::ProcessAccess lastAccess = platform::ProcessAccess::Full;  // of the last identity query
  int openHandles = 0;                                                 // process handles not yet closed; stays 0

  // --- platform::Desktop
  platform::WindowId foregroundWindow() override {
    ++calls.foregroundWindow;
    return foreground_;
  }
  std::uint32_t windowProcessId(platform::WindowId id) override;
  std::optional<std::string> processImagePath(std::uint32_t pid) override;
  std::optional<platform::ProcessIdentity> processIdentity(std::uint32_t pid, platform::ProcessAccess access) override;
  void enumWindows(const std::function<bool(platform::WindowId)>& callback) override;
  bool isWindowVisible(platform::WindowId id) override;
  bool isWindowEnabled(platform::WindowId id) override;
  platform::WindowId parentWindow(platform::WindowId id) override;
  std::string windowText(platform::WindowId id) override;
  std::string className(platform::WindowId id) override;
  void setTopMost(platform::WindowId id, bool onTop) override;
  bool setForegroundWindow(platform::WindowId id) override;
  bool enableDebugPrivilege() override { return debugPrivilegeGranted; }
  void setForegroundListener(std::function<void()> listener) override { listener_ = std::move(listener); }
  void setMoveListener(platform::WindowId window, std::function<void()> listener) override {
    movesOf_ = listener ? window : 0;
    moveListener_ = std::move(listener);
  }
  bool reportsWindowChanges() const override { return reportsChanges; }
  std::optional<platform::Rect> windowRect(platform::WindowId id) override;
  bool isTaskbar(platform::WindowId id) override;
  // The window whose moves are reported now (0: none).
  platform::WindowId movesWatched() const { return movesOf_; }
  // Simple fixed metrics: 6 pixels per ASCII character, 12 per other
  // character (CJK is double width), whatever the font.
  std::optional<int> measureTextWidth(platform::WindowId id, const std::string& text, const forms::Font& font) override;

  std::vector<std::pair<platform::WindowId, bool>> topMostCalls;
  struct Measurement {
    platform::WindowId window;
    std::string text;
    forms::Font font;
  };
  std::vector<Measurement> measurements;
  std::set<std::string> unmeasurableTexts;  // measuring these fails

 private:
  std::map<platform::WindowId, SimWindow> windows_;
  std::vector<platform::WindowId> zOrder_;  // topmost first
  platform::WindowId foreground_ = 0;
  platform::WindowId nextId_ = 0x1000;
  std::function<void()> listener_;
  platform::WindowId movesOf_ = 0;
  std::function<void()> moveListener_;
};

}  // namespace quorvane::sim

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/control.h"
#include "platform/screen_rect.h"

namespace quorvane::platform {

// A top-level window as an opaque id; 0 means no window.
using WindowId = std::uintptr_t;

// Which executable a process runs and when it started: together they tell a
// process apart from a later one that was given the same id.
struct ProcessIdentity {
  std::string imagePath;        // as the wide image-name call reports it: the true name
  std::uint64_t startTime = 0;  // in the system's own units; 0 when unknown
  // Runs at a higher integrity level than this program (a game started as
  // administrator), or its token could not be read for lack of access:
  // input this program injects does not reach it.
  bool elevated = false;
};

// How much a process query may ask of the system.
enum class ProcessAccess {
  Limited,  // the least access that reads a path: nothing that could stall or alarm
  Full,     // the least first, then the full access older systems need
};

// Windows and processes (user32, kernel32, psapi, advapi32). Texts are UTF-8
// on this side; the Windows backend converts at the ANSI (A) calls.
class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual WindowId foregroundWindow() = 0;
  // GetWindowThreadProcessId: the process id, 0 for an invalid window.
  virtual std::uint32_t windowProcessId(WindowId window) = 0;
  // The executable and start time of a process, opened with `access` and
  // closed again; nullopt when it could not be opened or read.
  virtual std::optional<ProcessIdentity> processIdentity(std::uint32_t processId, ProcessAccess access) = 0;
  // The full path of the process's executable as the wide module-name call
  // gives it (so a name outside the ANSI code page comes back true), without
  // spaces at either end and cut at a line feed. nullopt when the process
  // could not be opened or inspected, or no path came back.
  virtual std::optional<std::string> processImagePath(std::uint32_t processId) = 0;

  // EnumWindows: top-level windows in z-order, topmost first; the callback
  // returns false to stop.
  virtual void enumWindows(const std::function<bool(WindowId)>& callback) = 0;
  virtual bool isWindowVisible(WindowId window) = 0;
  virtual bool isWindowEnabled(WindowId window) = 0;
  // GetParent: the parent or owner, 0 for none.
  virtual WindowId parentWindow(WindowId window) = 0;
  // The window's title and its class name, whatever their characters, at
  // most 254 UTF-16 units, as one line: cut at a line feed, without the
  // spaces it starts with. Empty for an invalid window.
  virtual std::string windowText(WindowId window) = 0;
  virtual std::string className(WindowId window) = 0;

  // SetWindowPos(HWND_TOPMOST / HWND_NOTOPMOST, SWP_NOSIZE | SWP_NOMOVE).
  virtual void setTopMost(WindowId window, bool onTop) = 0;
  virtual bool setForegroundWindow(WindowId window) = 0;

  // SeDebugPrivilege: true when AdjustTokenPrivileges returned nonzero.
  virtual bool enableDebugPrivilege() = 0;

  // DrawTextA(DT_CALCRECT) on the window's device context with `font`
  // selected: the width in pixels the single line of `text` needs; nullopt
  // when the measurement failed. Window 0 measures on the screen.
  virtual std::optional<int> measureTextWidth(WindowId /*window*/, const std::string& /*text*/,
                                              const forms::Font& /*font*/) {
    return std::nullopt;
  }

  // GetWindowRect of the window's root (the top-level window it belongs to);
  // nullopt for a window that is gone.
  virtual std::optional<Rect> windowRect(WindowId window) = 0;

  // Called whenever the foreground window changes (a foreground event hook on
  // Windows), on the thread that set the listener, from its message loop; an
  // empty function stops the reports.
  virtual void setForegroundListener(std::function<void()> listener) = 0;
  // Called when `window` moves or changes size, on the thread that set the
  // listener; one window at a time, 0 or an empty function stops the reports.
  virtual void setMoveListener(WindowId window, std::function<void()> listener) = 0;
  // Whether the system reports every change of the foreground window and
  // every move of a window of another process. Where it does not (Wine
  // reports neither across processes), the caller has to look for itself.
  virtual bool reportsWindowChanges() const { return true; }
  // The taskbar and its notification area (including the overflow of hidden
  // icons): windows of the shell that no game ever is.
  virtual bool isTaskbar(WindowId window) = 0;
};

}  // namespace quorvane::platform

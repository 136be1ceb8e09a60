#pragma once
// Windows and processes on a real desktop: user32, kernel32, psapi, advapi32.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

class Win32Desktop : public platform::Desktop {
 public:
  Win32Desktop();
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  WindowId foregroundWindow() override;
  std::uint32_t windowProcessId(WindowId window) override;
  std::optional<std::string> processImagePath(std::uint32_t processId) override;
  std::optional<ProcessIdentity> processIdentity(std::uint32_t processId, ProcessAccess access) override;

  void enumWindows(const std::function<bool(WindowId)>& callback) override;
  bool isWindowVisible(WindowId window) override;
  bool isWindowEnabled(WindowId window) override;
  WindowId parentWindow(WindowId window) override;
  std::string windowText(WindowId window) override;
  std::string className(WindowId window) override;

  void setTopMost(WindowId window, bool onTop) override;
  bool setForegroundWindow(WindowId window) override;
  bool enableDebugPrivilege() override;
  std::optional<int> measureTextWidth(WindowId window, const std::string& text, const forms::Font& font) override;

  std::optional<Rect> windowRect(WindowId window) override;
  void setForegroundListener(std::function<void()> listener) override;
  void setMoveListener(WindowId window, std::function<void()> listener) override;
  bool reportsWindowChanges() const override { return reportsChanges_; }
  bool isTaskbar(WindowId window) override;

 private:
  static void CALLBACK OnWindowEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                                     DWORD time);
  static void CALLBACK OnMoveEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child, DWORD thread,
                                   DWORD time);

  std::function<void()> listener_;
  HWND lastForeground_ = nullptr;
  UniqueWinEventHook foregroundHook_;
  UniqueWinEventHook focusHook_;
  HWND moving_ = nullptr;
  std::function<void()> moveListener_;
  UniqueWinEventHook moveHook_;
  // Wine reports neither a new window in front nor a move across processes.
  bool reportsChanges_ = true;
};

}  // namespace quorvane::platform::win32

#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_instance_channel.h"

namespace quorvane::platform::win32 {

// Process-wide services of the system shell and kernel.
//
// Message boxes and menus use the wide (W) calls: the program's texts are
// Chinese, which the ANSI code page of most systems cannot hold.
class Win32Shell final : public Shell {
 public:
  // `hideFromTaskList` does the window side of keeping the program off the
  // task list (the form host's); `menuOwner` names the window that owns
  // pop-up menus when no window of the program is active.
  Win32Shell(std::function<void()> hideFromTaskList, std::function<HWND()> menuOwner);
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;

  int messageBox(const std::string& text, const std::string& title, unsigned style) override;
  NamedEventCreation createNamedEvent(const std::string& name) override;
  void releaseNamedEvent(const std::string& name) override;
  bool waitForNamedEventGone(const std::string& name, int timeoutMs) override;
  bool askRunningCopyToShow() override;
  void listenForShowRequests(std::function<void()> onShow) override;
  bool initCommonControls() override;
  void hideFromTaskList() override;
  void shellExecute(std::uintptr_t owner, const std::string& file, const std::string& parameters) override;
  void popupMenu(forms::MenuItem& menu) override;
  LocalTime localTime() override;
  std::uint16_t userInterfaceLanguage() override;
  void endProcess() override;

 private:
  std::function<void()> hideFromTaskList_;
  std::function<HWND()> menuOwner_;
  // The named events this process made or found, by name: held, never used,
  // until released or the process ends (the shell object lives as long as
  // the program).
  std::vector<std::pair<std::string, UniqueKernelHandle>> namedEvents_;
  InstanceChannel runningCopy_;
};

}  // namespace quorvane::platform::win32

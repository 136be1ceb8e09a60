#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/menu.h"

namespace quorvane::platform {

// MessageBox styles and answers
inline constexpr unsigned MB_OK_ = 0x00;
inline constexpr unsigned MB_YESNO_ = 0x04;
inline constexpr unsigned MB_ICONQUESTION_ = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION_ = 0x30;  // also the warning icon
inline constexpr unsigned MB_ICONINFORMATION_ = 0x40;
inline constexpr int IDOK_ = 1;
inline constexpr int IDYES_ = 6;
inline constexpr int IDNO_ = 7;

enum class NamedEventCreation {
  Created,        // this process made it and holds it now
  AlreadyExists,  // another process made it first (this one holds it too, which is harmless)
  Failed,         // the name is taken by another kind of object, or the system refused
};

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Process-wide services of the system shell and kernel.
class Shell {
 public:
  virtual ~Shell() = default;
  // Modal message box owned by the active window; the button pressed.
  virtual int messageBox(const std::string& text, const std::string& title, unsigned style) = 0;
  // Creates the named event (auto-reset, not signalled, default security) and
  // holds it until the process ends. One call both makes and tests it: two
  // processes asking at the same moment get Created once and AlreadyExists once.
  virtual NamedEventCreation createNamedEvent(const std::string& name) = 0;
  // Lets go of this process's hold on the named event: it goes once no
  // process holds it.
  virtual void releaseNamedEvent(const std::string& name) = 0;
  // Waits up to `timeoutMs` for the named event to go; true once no process
  // holds it. Asked by a process that holds none itself.
  virtual bool waitForNamedEventGone(const std::string& name, int timeoutMs) = 0;
  // Asks the running copy of the program to show its window in front, and
  // lets it take the foreground; false when no running copy listens.
  virtual bool askRunningCopyToShow() = 0;
  // The running copy's side: `onShow` runs from this thread's message loop
  // each time another copy asks. An empty function stops listening.
  virtual void listenForShowRequests(std::function<void()> onShow) = 0;
  // InitCommonControlsEx(size 8, ICC_USEREX_CLASSES)
  virtual bool initCommonControls() = 0;
  // Keeps the program out of the task list (no taskbar button).
  virtual void hideFromTaskList() = 0;
  // ShellExecuteA(owner, NULL, file, parameters, NULL, SW_SHOWNORMAL); result ignored.
  virtual void shellExecute(std::uintptr_t owner, const std::string& file, const std::string& parameters) = 0;
  // Pops the menu up at the cursor and runs the Click of the item chosen, if any.
  virtual void popupMenu(forms::MenuItem& menu) = 0;
  virtual LocalTime localTime() = 0;
  // The user's interface language as a Windows language id (0x0804 Chinese,
  // PRC; 0x0409 English, US): the primary language is its low ten bits.
  virtual std::uint16_t userInterfaceLanguage() = 0;
  // Ends the process at once.
  virtual void endProcess() = 0;
};

}  // namespace quorvane::platform

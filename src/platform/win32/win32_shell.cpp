#include "platform/win32/win32_shell.h"

#include <commctrl.h>
#include <shellapi.h>

#include <vector>

#include "platform/win32/text_encoding.h"

namespace quorvane::platform::win32 {

namespace {

constexpr UINT FirstMenuCommand = 1;

// Builds the Windows menu for an item's children; `commands` maps each
// command id (its position + FirstMenuCommand) to its item.
UniqueMenu BuildMenu(const forms::MenuItem& parent, std::vector<forms::MenuItem*>& commands) {
  UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return menu;
  for (const auto& child : parent.children()) {
    if (!child->visible) continue;
    const UINT grey = child->enabled ? 0u : static_cast<UINT>(MF_GRAYED);
    if (child->caption() == "-") {
      ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::wstring caption = Utf8ToWide(child->caption());
    if (!child->children().empty()) {
      UniqueMenu sub = BuildMenu(*child, commands);
      // Once appended, the submenu belongs to its parent menu.
      if (sub && ::AppendMenuW(menu.get(), MF_POPUP | MF_STRING | grey, reinterpret_cast<UINT_PTR>(sub.get()),
                               caption.c_str()))
        sub.release();
      continue;
    }
    commands.push_back(child.get());
    const UINT id = static_cast<UINT>(commands.size()) - 1 + FirstMenuCommand;
    const UINT check = child->checked ? static_cast<UINT>(MF_CHECKED) : 0u;
    ::AppendMenuW(menu.get(), MF_STRING | grey | check, id, caption.c_str());
    // The chosen item of a group shows a bullet instead of a tick.
    if (child->radio && child->checked) ::CheckMenuRadioItem(menu.get(), id, id, id, MF_BYCOMMAND);
  }
  return menu;
}

// A window of this thread that can own a menu: the one in the foreground
// (callers bring theirs there first), else the active one.
HWND ThreadWindow() {
  HWND fg = ::GetForegroundWindow();
  if (fg && ::GetWindowThreadProcessId(fg, nullptr) == ::GetCurrentThreadId()) return fg;
  return ::GetActiveWindow();
}

}  // namespace

Win32Shell::Win32Shell(std::function<void()> hideFromTaskList, std::function<HWND()> menuOwner)
    : hideFromTaskList_(std::move(hideFromTaskList)), menuOwner_(std::move(menuOwner)) {}

int Win32Shell::messageBox(const std::string& text, const std::string& title, unsigned style) {
  return ::MessageBoxW(::GetActiveWindow(), Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(), style);
}

NamedEventCreation Win32Shell::createNamedEvent(const std::string& name) {
  SECURITY_ATTRIBUTES attributes{};  // no descriptor, not inheritable
  attributes.nLength = sizeof attributes;
  UniqueKernelHandle event(::CreateEventW(&attributes, FALSE, FALSE, Utf8ToWide(name).c_str()));
  // Read at once: the next system call may overwrite it.
  const DWORD error = ::GetLastError();
  if (!event) return NamedEventCreation::Failed;
  namedEvents_.emplace_back(name, std::move(event));
  return error == ERROR_ALREADY_EXISTS ? NamedEventCreation::AlreadyExists : NamedEventCreation::Created;
}

void Win32Shell::releaseNamedEvent(const std::string& name) {
  std::erase_if(namedEvents_, [&name](const auto& held) { return held.first == name; });
}

bool Win32Shell::waitForNamedEventGone(const std::string& name, int timeoutMs) {
  // Nothing signals the end of an event object: its name is looked for
  // until it is free. A holder this process cannot open still holds it.
  constexpr DWORD LookEveryMs = 20;
  const std::wstring wide = Utf8ToWide(name);
  const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    UniqueKernelHandle event(::OpenEventW(SYNCHRONIZE, FALSE, wide.c_str()));
    if (!event && ::GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    event.reset();
    if (::GetTickCount64() >= deadline) return false;
    ::Sleep(LookEveryMs);
  }
}

bool Win32Shell::askRunningCopyToShow() { return InstanceChannel::AskRunningCopyToShow(); }

void Win32Shell::listenForShowRequests(std::function<void()> onShow) { runningCopy_.listen(std::move(onShow)); }

bool Win32Shell::initCommonControls() {
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;  // 8
  icc.dwICC = ICC_USEREX_CLASSES;
  ::InitCommonControlsEx(&icc);
  return true;
}

void Win32Shell::hideFromTaskList() {
  if (hideFromTaskList_) hideFromTaskList_();
}

void Win32Shell::shellExecute(std::uintptr_t owner, const std::string& file, const std::string& parameters) {
  ::ShellExecuteA(reinterpret_cast<HWND>(owner), nullptr, Utf8ToAnsi(file).c_str(),
                  parameters.empty() ? nullptr : Utf8ToAnsi(parameters).c_str(), nullptr, SW_SHOWNORMAL);
}

void Win32Shell::popupMenu(forms::MenuItem& menu) {
  std::vector<forms::MenuItem*> commands;
  UniqueMenu popup = BuildMenu(menu, commands);
  if (!popup) return;
  HWND owner = ThreadWindow();
  if (!owner && menuOwner_) owner = menuOwner_();
  if (!owner) return;
  POINT at{};
  ::GetCursorPos(&at);
  const UINT chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  // Without this a menu opened from the tray can stay open or fail to open
  // the next time (the shell's known foreground quirk).
  ::PostMessageW(owner, WM_NULL, 0, 0);
  popup.reset();
  if (chosen >= FirstMenuCommand && chosen - FirstMenuCommand < commands.size())
    commands[chosen - FirstMenuCommand]->click();
}

LocalTime Win32Shell::localTime() {
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
}

std::uint16_t Win32Shell::userInterfaceLanguage() { return ::GetUserDefaultUILanguage(); }

void Win32Shell::endProcess() { ::ExitProcess(0); }

}  // namespace quorvane::platform::win32

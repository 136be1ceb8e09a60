#pragma once
// How a second copy of the program reaches the running one: a message-only
// window of a class of its own, found by that class, that takes one
// registered message with no data and does nothing but show the window.
#include <windows.h>

#include <functional>

#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

class InstanceChannel {
 public:
  InstanceChannel() = default;
  ~InstanceChannel();
  InstanceChannel(const InstanceChannel&) = delete;
  InstanceChannel& operator=(const InstanceChannel&) = delete;

  // The second copy's side: posts the request to the running copy's window
  // and lets that process take the foreground. Never waits on it, so a copy
  // that hangs cannot hold this one up. False when none listens.
  static bool AskRunningCopyToShow();

  // The running copy's side: makes the window on the first call; `onShow`
  // runs from this thread's message loop. An empty function stops listening.
  void listen(std::function<void()> onShow);

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  WindowClass class_;
  UniqueWindow window_;
  std::function<void()> onShow_;
};

}  // namespace quorvane::platform::win32

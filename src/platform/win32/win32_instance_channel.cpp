#include "platform/win32/win32_instance_channel.h"

namespace quorvane::platform::win32 {

namespace {

constexpr wchar_t ClassName[] = L"Quorvane.RunningCopy";
constexpr wchar_t ShowMessageName[] = L"Quorvane.ShowRunningCopy";

// 0 when the system has no message to give.
UINT ShowMessage() {
  static const UINT message = ::RegisterWindowMessageW(ShowMessageName);
  return message;
}

// A copy started without administrator rights must still reach one that
// runs with them. The message carries nothing, so letting it through is
// safe. Looked up at run time: systems before Windows 7 lack the call.
void AcceptFromLowerRights(HWND window, UINT message) {
  using Filter = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (!user32) return;
  const auto filter = reinterpret_cast<Filter>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "ChangeWindowMessageFilterEx")));
  constexpr DWORD Allow = 1;  // MSGFLT_ALLOW
  if (filter) filter(window, message, Allow, nullptr);
}

}  // namespace

InstanceChannel::~InstanceChannel() {
  if (window_) ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

bool InstanceChannel::AskRunningCopyToShow() {
  const UINT message = ShowMessage();
  if (message == 0) return false;
  HWND running = ::FindWindowExW(HWND_MESSAGE, nullptr, ClassName, nullptr);
  if (!running) return false;
  DWORD process = 0;
  ::GetWindowThreadProcessId(running, &process);
  // Only that process, and only while this one may still give the foreground away.
  if (process != 0) ::AllowSetForegroundWindow(process);
  return ::PostMessageW(running, message, 0, 0) != FALSE;
}

void InstanceChannel::listen(std::function<void()> onShow) {
  onShow_ = std::move(onShow);
  if (!onShow_ || window_) return;
  if (!class_) class_ = WindowClass::ForMessages(ClassName, &InstanceChannel::WindowProc);
  window_.reset(
      ::CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this));
  if (window_ && ShowMessage() != 0) AcceptFromLowerRights(window_.get(), ShowMessage());
}

LRESULT CALLBACK InstanceChannel::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg != 0 && msg == ShowMessage()) {
    auto* self = reinterpret_cast<InstanceChannel*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && self->onShow_) {
      // A copy: the handler may stop the listening it runs from.
      const std::function<void()> show = self->onShow_;
      // A handler that throws ends this request, not the program.
      try {
        show();
      } catch (...) {
      }
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32

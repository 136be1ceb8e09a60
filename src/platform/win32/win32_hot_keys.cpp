#include "platform/win32/win32_hot_keys.h"

#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {

constexpr wchar_t ClassName[] = L"Quorvane.HotKeys";

// Systems before Windows 7 do not know it and refuse the registration; it is
// left out there, and a held combination then fires again with the key's repeats.
constexpr UINT NoRepeat = 0x4000;  // MOD_NOREPEAT

UINT SystemModifiers(std::uint32_t mods) {
  UINT m = 0;
  if (mods & HotKeyCtrl) m |= MOD_CONTROL;
  if (mods & HotKeyShift) m |= MOD_SHIFT;
  if (mods & HotKeyAlt) m |= MOD_ALT;
  if (mods & HotKeyWin) m |= MOD_WIN;
  return m;
}

}  // namespace

Win32HotKeys::~Win32HotKeys() {
  if (!window_) return;
  for (int id : registered_) ::UnregisterHotKey(window_.get(), id);
  ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
}

bool Win32HotKeys::ensureWindow() {
  if (window_) return true;
  if (!class_) class_ = WindowClass::ForMessages(ClassName, &Win32HotKeys::WindowProc);
  window_.reset(
      ::CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), this));
  return static_cast<bool>(window_);
}

platform::HotKeyRegistration Win32HotKeys::registerHotKey(int id, std::uint32_t key, std::uint32_t mods) {
  if (!ensureWindow()) return platform::HotKeyRegistration::Refused;
  const UINT modifiers = SystemModifiers(mods);
  BOOL done = ::RegisterHotKey(window_.get(), id, modifiers | NoRepeat, key);
  DWORD error = done ? 0 : ::GetLastError();
  if (!done && error == ERROR_INVALID_PARAMETER) {
    done = ::RegisterHotKey(window_.get(), id, modifiers, key);
    error = done ? 0 : ::GetLastError();
  }
  if (done) {
    registered_.insert(id);
    return platform::HotKeyRegistration::Registered;
  }
  return error == ERROR_HOTKEY_ALREADY_REGISTERED ? platform::HotKeyRegistration::Taken
                                                  : platform::HotKeyRegistration::Refused;
}

void Win32HotKeys::unregisterHotKey(int id) {
  if (!window_ || registered_.erase(id) == 0) return;
  ::UnregisterHotKey(window_.get(), id);
}

LRESULT CALLBACK Win32HotKeys::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (msg == WM_HOTKEY) {
    auto* self = reinterpret_cast<Win32HotKeys*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && self->onPress_) {
      // A copy: the handler may change the handler it runs from.
      const std::function<void(int)> press = self->onPress_;
      // A handler that throws ends this press, not the program.
      try {
        press(static_cast<int>(wParam));
      } catch (...) {
        trace::WriteStoppedException(self->faults_, "the hotkey's handler");
      }
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32

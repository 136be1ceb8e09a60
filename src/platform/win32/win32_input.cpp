#include "platform/win32/win32_input.h"

#include <windows.h>

#include <atomic>

#include "platform/win32/crash_release.h"
#include "platform/win32/monotonic_clock.h"
#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {

// The one slot the trampoline reads. The system calls the hook on the thread
// that installed it, but the slot is atomic so a stray call during removal
// on another thread sees either the handler or nothing.
std::atomic<MouseHookHandler*>& Slot() {
  static std::atomic<MouseHookHandler*> slot{nullptr};
  return slot;
}

// Where the trampoline reports an exception: the installing object's sink,
// beside the handler for the same reason.
std::atomic<trace::Sink*>& FaultSlot() {
  static std::atomic<trace::Sink*> slot{nullptr};
  return slot;
}

MouseEvent Decode(WPARAM message, const MSLLHOOKSTRUCT& record) {
  MouseEvent event;
  event.message = static_cast<std::uint32_t>(message);
  event.mouseData = static_cast<std::int32_t>(record.mouseData);
  event.injected = (record.flags & LLMHF_INJECTED) != 0;
  event.ownInput = record.dwExtraInfo == OwnInputSignature;
  event.time = record.time;
  event.at = MonotonicMicros();
  event.x = record.pt.x;
  event.y = record.pt.y;
  return event;
}

LRESULT CALLBACK MouseTrampoline(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
  // An exception must never unwind into the system's hook dispatch: it would
  // take down every mouse event on the desktop with it.
  try {
    MouseHookHandler* handler = Slot().load();
    if (nCode == HC_ACTION && handler && lParam != 0) {
      const auto& record = *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
      if (handler->onMouseEvent(Decode(wParam, record)) == HookVerdict::Swallow) return 1;
    }
  } catch (...) {
    // The line is built on the stack and queued without a lock: the hook stays quick.
    trace::WriteStoppedException(FaultSlot().load(), "the mouse hook");
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// The keyboard hook's handler, kept the same way.
std::atomic<KeyHookHandler*>& KeySlot() {
  static std::atomic<KeyHookHandler*> slot{nullptr};
  return slot;
}

LRESULT CALLBACK KeyTrampoline(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    KeyHookHandler* handler = KeySlot().load();
    if (nCode == HC_ACTION && handler && lParam != 0) {
      const auto& record = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
      KeyEvent event;
      event.vk = record.vkCode;
      event.down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
      event.injected = (record.flags & LLKHF_INJECTED) != 0;
      if (handler->onKeyEvent(event) == HookVerdict::Swallow) return 1;
    }
  } catch (...) {
    trace::WriteStoppedException(FaultSlot().load(), "the keyboard hook");
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace

Win32Input::~Win32Input() {
  if (keyHook_) {
    keyHook_.reset();
    KeySlot().store(nullptr);
  }
  if (hook_) {
    hook_.reset();
    Slot().store(nullptr);
    FaultSlot().store(nullptr);
  }
}

bool Win32Input::installKeyHook(KeyHookHandler& handler) {
  if (keyHook_) return KeySlot().load() == &handler;
  KeyHookHandler* expected = nullptr;
  if (!KeySlot().compare_exchange_strong(expected, &handler) && expected != &handler) return false;
  if (FaultSlot().load() == nullptr) FaultSlot().store(faults_);
  HHOOK h = ::SetWindowsHookExW(WH_KEYBOARD_LL, &KeyTrampoline, ::GetModuleHandleW(nullptr), 0);
  if (!h) {
    KeySlot().store(nullptr);
    return false;
  }
  keyHook_.reset(h);
  return true;
}

bool Win32Input::removeKeyHook() {
  if (!keyHook_) return false;
  const BOOL ok = ::UnhookWindowsHookEx(keyHook_.release());
  KeySlot().store(nullptr);
  return ok != FALSE;
}

bool Win32Input::installMouseHook(MouseHookHandler& handler) {
  if (hook_) return Slot().load() == &handler;
  MouseHookHandler* expected = nullptr;
  // Another object of this process owns the slot: one hook at a time.
  if (!Slot().compare_exchange_strong(expected, &handler) && expected != &handler) return false;
  FaultSlot().store(faults_);
  HHOOK h = ::SetWindowsHookExW(WH_MOUSE_LL, &MouseTrampoline, ::GetModuleHandleW(nullptr), 0);
  if (!h) {
    Slot().store(nullptr);
    FaultSlot().store(nullptr);
    return false;
  }
  hook_.reset(h);
  return true;
}

bool Win32Input::reinstallMouseHook(MouseHookHandler& handler) {
  if (!hook_) return installMouseHook(handler);
  if (Slot().load() != &handler) return false;
  // The new hook goes in first. Both run on this thread and the system
  // calls hooks only while it waits for messages, so no event meets both.
  HHOOK fresh = ::SetWindowsHookExW(WH_MOUSE_LL, &MouseTrampoline, ::GetModuleHandleW(nullptr), 0);
  if (!fresh) return false;
  // The old one may be gone already (the system drops a hook that overran its time).
  ::UnhookWindowsHookEx(hook_.release());
  hook_.reset(fresh);
  return true;
}

bool Win32Input::removeMouseHook() {
  if (!hook_) return false;
  // Failed or not, this hook is finished with: the next install asks anew.
  const BOOL ok = ::UnhookWindowsHookEx(hook_.release());
  Slot().store(nullptr);
  FaultSlot().store(nullptr);
  return ok != FALSE;
}

std::optional<std::uint32_t> Win32Input::lastInputTime() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof info;
  if (!::GetLastInputInfo(&info)) return std::nullopt;
  return info.dwTime;
}

std::optional<Input::Point> Win32Input::cursorPosition() {
  POINT p{};
  if (!::GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

std::int16_t Win32Input::asyncKeyState(int vk) { return ::GetAsyncKeyState(vk); }
std::int16_t Win32Input::keyState(int vk) { return ::GetKeyState(vk); }

void Win32Input::keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) {
  NoteInjectedKey(vk, scan, flags, false);
  ::keybd_event(vk, scan, flags, extraInfo);
}

void Win32Input::mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                            std::uintptr_t extraInfo) {
  ::mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data), extraInfo);
}

std::uint16_t Win32Input::scanCodeOf(int vk) {
  return static_cast<std::uint16_t>(::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC));
}

void Win32Input::sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = scan;
  input.ki.dwFlags = flags;
  input.ki.dwExtraInfo = extraInfo;
  NoteInjectedKey(vk, scan, flags, true);
  // Refused when a program of higher integrity is in front: the stroke is
  // lost then, as keybd_event's is.
  ::SendInput(1, &input, sizeof input);
}

}  // namespace quorvane::platform::win32

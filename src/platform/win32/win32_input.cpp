#include "platform/hook_record.h"
#include "platform/win32/win32_input.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace quorvane::platform::win32 {

// The engine reads the record the system passes as a HookRecord, unchanged.
static_assert(sizeof(MSLLHOOKSTRUCT) == sizeof(HookRecord));
static_assert(offsetof(MSLLHOOKSTRUCT, pt.x) == offsetof(HookRecord, x));
static_assert(offsetof(MSLLHOOKSTRUCT, pt.y) == offsetof(HookRecord, y));
static_assert(offsetof(MSLLHOOKSTRUCT, mouseData) == offsetof(HookRecord, mouseData));
static_assert(offsetof(MSLLHOOKSTRUCT, flags) == offsetof(HookRecord, flags));
static_assert(offsetof(MSLLHOOKSTRUCT, time) == offsetof(HookRecord, time));
static_assert(offsetof(MSLLHOOKSTRUCT, dwExtraInfo) == offsetof(HookRecord, extraInfo));

namespace {

// The one slot the trampoline reads. The system calls the hook on the thread
// that installed it, but the slot is atomic so a stray call during removal
// on another thread sees either the procedure or nothing.
struct HookSlot {
  std::atomic<MouseHookProcPtr> proc{nullptr};
  std::atomic<int> live{0};
};

HookSlot& Slot() {
  static HookSlot slot;
  return slot;
}

LRESULT CALLBACK MouseTrampoline(int nCode, WPARAM wParam, LPARAM lParam) noexcept {
  // An exception must never unwind into the system's hook dispatch: it would
  // take down every mouse event on the desktop with it.
  try {
    if (MouseHookProcPtr proc = Slot().proc.load()) return proc(nCode, wParam, lParam);
  } catch (...) {
  }
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace

Win32Input::~Win32Input() {
  HookSlot& slot = Slot();
  for (UniqueHook& h : hooks_) {
    if (!h) continue;
    h.reset();
    if (slot.live.fetch_sub(1) == 1) slot.proc.store(nullptr);
  }
}

std::intptr_t Win32Input::setMouseHook(MouseHookProcPtr proc) {
  if (!proc) return 0;
  HookSlot& slot = Slot();
  MouseHookProcPtr current = slot.proc.load();
  if (slot.live.load() > 0 && current != proc) return 0;
  slot.proc.store(proc);
  HHOOK h = ::SetWindowsHookExW(WH_MOUSE_LL, &MouseTrampoline, ::GetModuleHandleW(nullptr), 0);
  if (!h) {
    if (slot.live.load() == 0) slot.proc.store(nullptr);
    return 0;
  }
  slot.live.fetch_add(1);
  hooks_.emplace_back(h);
  return reinterpret_cast<std::intptr_t>(h);
}

int Win32Input::unhook(std::intptr_t handle) {
  const auto wanted = reinterpret_cast<HHOOK>(handle);
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [&](const UniqueHook& h) { return h && h.get() == wanted; });
  if (it == hooks_.end()) return 0;
  const BOOL ok = ::UnhookWindowsHookEx(wanted);
  // Failed or not, this handle is finished with: the engine installs anew.
  it->release();
  hooks_.erase(it);
  HookSlot& slot = Slot();
  if (slot.live.fetch_sub(1) == 1) slot.proc.store(nullptr);
  return ok ? 1 : 0;
}

std::intptr_t Win32Input::callNextHook(std::intptr_t handle, int nCode, std::uintptr_t wParam,
                                       std::intptr_t lParam) {
  return ::CallNextHookEx(reinterpret_cast<HHOOK>(handle), nCode, static_cast<WPARAM>(wParam),
                          static_cast<LPARAM>(lParam));
}

std::int16_t Win32Input::asyncKeyState(int vk) { return ::GetAsyncKeyState(vk); }
std::int16_t Win32Input::keyState(int vk) { return ::GetKeyState(vk); }

void Win32Input::keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) {
  ::keybd_event(vk, scan, flags, extraInfo);
}

void Win32Input::mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                            std::uintptr_t extraInfo) {
  ::mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), static_cast<DWORD>(data), extraInfo);
}

}  // namespace quorvane::platform::win32

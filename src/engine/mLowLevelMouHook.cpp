#include "engine/mLowLevelMouHook.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/mKeysEvent.h"
#include "platform/hook_record.h"
#include "platform/input_codes.h"

namespace quorvane::mLowLevelMouHook {

using namespace platform;

EngineArray RowKeyCode{};
EngineArray RowMouseAction{};
EngineArray ExtKeyMessage{};
EngineArray ExtKeyButton{};
EngineArray ExtKeyMessageSaved{};
EngineArray ExtKeyButtonSaved{};
bool IsStarted = false;
bool TargetActive = false;
std::intptr_t HookHandle = 0;
bool WheelUpLatched = false;
bool WheelDownLatched = false;
std::int32_t WheelUpTicks = 0;
std::int32_t WheelDownTicks = 0;
std::int32_t LastWheelData = 0;
std::int32_t LastExtKeyData = 0;
bool IsLearning = false;
std::int16_t LearnSlot = 0;
std::int32_t LearnTicks = 0;
std::int32_t BannerTickCount = 0;
std::array<bool, 3> ButtonDownSwallowed{};
EngineHost Host;

void ResetEngineState() {
  RowKeyCode = {};
  RowMouseAction = {};
  ExtKeyMessage = {};
  ExtKeyButton = {};
  ExtKeyMessageSaved = {};
  ExtKeyButtonSaved = {};
  IsStarted = TargetActive = WheelUpLatched = WheelDownLatched = IsLearning = false;
  HookHandle = 0;
  WheelUpTicks = WheelDownTicks = LastWheelData = LastExtKeyData = LearnTicks = BannerTickCount = 0;
  LearnSlot = 0;
  ButtonDownSwallowed = {};
  Host = EngineHost{};
}

bool IsRowBound(int row) { return RowKeyCode[row] != 0 || RowMouseAction[row] != 0; }

bool InstallMouseHook() {
  if (HookHandle <= 0 && Host.input) {
    HookHandle = Host.input->setMouseHook(&MouseHookProc);
    // Presses and releases made while no hook ran were never seen: a record
    // from before would swallow the release of a press that went through.
    ButtonDownSwallowed = {};
  }
  return HookHandle != 0;
}

bool RemoveMouseHook() {
  const int result = Host.input ? Host.input->unhook(HookHandle) : 0;
  // 0 after a success, -1 after a failure: either way the next start installs anew.
  HookHandle = result - 1;
  return result == 1;
}

bool IsBypassKeyHeld() {
  if (!Host.input) return false;
  const bool control = (Host.input->asyncKeyState(VK_LCONTROL_) & 0x8000) != 0;
  const bool alt = (Host.input->asyncKeyState(VK_LMENU_) & 0x8000) != 0;
  const bool shift = (Host.input->asyncKeyState(VK_LSHIFT_) & 0x8000) != 0;
  return control || alt || shift;
}

std::int32_t ReadMouseData(std::intptr_t lParam) {
  if (lParam == 0) return 0;  // no record to read: behave as "no data"
  // The first five 32-bit fields: x, y, mouseData, flags, time.
  std::int32_t fields[5];
  std::memcpy(fields, reinterpret_cast<const void*>(lParam), sizeof fields);
  return fields[2];
}

namespace {

bool IsOwnInjectedEvent(std::intptr_t lParam) {
  if (lParam == 0) return false;
  std::uintptr_t extra;
  std::memcpy(&extra, reinterpret_cast<const char*>(lParam) + offsetof(HookRecord, extraInfo), sizeof extra);
  return extra == OwnInputSignature;
}

std::intptr_t Pass(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  return Host.input ? Host.input->callNextHook(HookHandle, nCode, wParam, lParam) : 0;
}

constexpr std::intptr_t Swallow = 1;

int ButtonRow(std::uintptr_t wParam) {
  switch (wParam) {
    case WM_LBUTTONDOWN_:
    case WM_LBUTTONUP_: return 0;
    case WM_RBUTTONDOWN_:
    case WM_RBUTTONUP_: return 1;
    case WM_MBUTTONDOWN_:
    case WM_MBUTTONUP_: return 2;
    default: return -1;
  }
}

// An event passed before the row table is consulted (gate closed, stopped,
// bypass key held) still reaches the applications, so a press or release of
// a button seen there ends whatever the hook remembered about that button:
// otherwise a press passed here could later have its release swallowed and
// leave the button stuck down in the game. The program's own clicks are not
// the user's button and leave the record alone.
std::intptr_t PassUnmapped(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  const int row = ButtonRow(wParam);
  if (row >= 0 && !IsOwnInjectedEvent(lParam)) ButtonDownSwallowed[row] = false;
  return Pass(nCode, wParam, lParam);
}

// A press fires its row; the release is swallowed only when its press was.
std::intptr_t ButtonDown(int row, int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  const bool fired = DispatchRow(static_cast<std::int16_t>(row));
  ButtonDownSwallowed[row] = fired;
  return fired ? Swallow : Pass(nCode, wParam, lParam);
}

std::intptr_t ButtonUp(int row, int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  const bool pressSwallowed = ButtonDownSwallowed[row];
  ButtonDownSwallowed[row] = false;
  if (IsRowBound(row) && pressSwallowed) return Swallow;
  return Pass(nCode, wParam, lParam);
}

std::intptr_t Wheel(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  LastWheelData = ReadMouseData(lParam);
  if (LastWheelData == 0) return Pass(nCode, wParam, lParam);
  const bool up = LastWheelData > 0;
  const std::int16_t row = up ? 3 : 4;
  bool& latch = up ? WheelUpLatched : WheelDownLatched;
  const bool resetTicked = Host.chkWheelReset && Host.chkWheelReset->value() == 1;
  if (!resetTicked) return DispatchRow(row) ? Swallow : Pass(nCode, wParam, lParam);
  if (latch) return Swallow;
  if (!DispatchRow(row)) return Pass(nCode, wParam, lParam);
  latch = true;
  return Swallow;
}

std::intptr_t SideKey(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto message = static_cast<std::int32_t>(wParam);
  // Message 0 marks a slot that was never learned; such a slot must not fire
  // (a zero message number or button value would otherwise match it).
  int slot = -1;
  for (int k = 0; k < SlotCount; ++k)
    if (ExtKeyMessage[k] != 0 && ExtKeyMessage[k] == message) {
      slot = k;
      break;
    }
  if (slot >= 0) {
    if (ExtKeyButton[slot] < 1)
      return DispatchRow(static_cast<std::int16_t>(5 + slot)) ? Swallow : Pass(nCode, wParam, lParam);
    LastExtKeyData = ReadMouseData(lParam);
    // Chosen by the button value alone: two slots sharing 523 differ here.
    for (int j = 0; j < SlotCount; ++j)
      if (ExtKeyMessage[j] != 0 && ExtKeyButton[j] == LastExtKeyData)
        return DispatchRow(static_cast<std::int16_t>(5 + j)) ? Swallow : Pass(nCode, wParam, lParam);
    return Pass(nCode, wParam, lParam);
  }
  if (IsLearning && LearnSlot >= 0 && LearnSlot < SlotCount) {
    ExtKeyMessage[LearnSlot] = message;
    LastExtKeyData = ReadMouseData(lParam);
    if (LastExtKeyData > 0) ExtKeyButton[LearnSlot] = LastExtKeyData;
    LearnTicks = 6;
    if (Host.runTimerCustom) Host.runTimerCustom();
  }
  // The captured event itself still reaches the applications.
  return Pass(nCode, wParam, lParam);
}

// Whether the rest of the hook might swallow this event, judged from the
// bindings alone. False only where every later step would pass it.
bool CouldBeMapped(std::uintptr_t wParam, std::intptr_t lParam) {
  const int buttonRow = ButtonRow(wParam);
  if (buttonRow >= 0) return IsRowBound(buttonRow);
  if (wParam == WM_MOUSEWHEEL_) {
    const std::int32_t data = ReadMouseData(lParam);
    if (data == 0) return false;
    const bool up = data > 0;
    const bool latched = up ? WheelUpLatched : WheelDownLatched;
    const bool resetTicked = Host.chkWheelReset && Host.chkWheelReset->value() == 1;
    return IsRowBound(up ? 3 : 4) || (resetTicked && latched);
  }
  if (IsLearning) return true;
  for (int k = 0; k < SlotCount; ++k)
    if (ExtKeyMessage[k] != 0 && ExtKeyMessage[k] == static_cast<std::int32_t>(wParam)) return true;
  return false;
}

}  // namespace

std::intptr_t MouseHookProc(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  if (nCode != 0) return Pass(nCode, wParam, lParam);
  // Moves and double clicks pass whatever the gate, the flags and the bypass
  // keys say: deciding them first spares every move the key-state queries.
  switch (wParam) {
    case WM_MOUSEMOVE_:
    case WM_LBUTTONDBLCLK_:
    case WM_RBUTTONDBLCLK_:
    case WM_MBUTTONDBLCLK_:
    case 33:
      return Pass(nCode, wParam, lParam);
    default:
      break;
  }
  // An event no row could take passes whatever the gate and the bypass keys
  // say; deciding that first spares it the foreground and key-state queries.
  if (!CouldBeMapped(wParam, lParam)) return PassUnmapped(nCode, wParam, lParam);
  if (IsStarted && Host.refreshGate) Host.refreshGate();
  if (!TargetActive) return PassUnmapped(nCode, wParam, lParam);
  if (!IsStarted || IsBypassKeyHeld()) return PassUnmapped(nCode, wParam, lParam);
  if (IsOwnInjectedEvent(lParam)) return Pass(nCode, wParam, lParam);

  switch (wParam) {
    case WM_LBUTTONDOWN_: return ButtonDown(0, nCode, wParam, lParam);
    case WM_LBUTTONUP_: return ButtonUp(0, nCode, wParam, lParam);
    case WM_RBUTTONDOWN_: return ButtonDown(1, nCode, wParam, lParam);
    case WM_RBUTTONUP_: return ButtonUp(1, nCode, wParam, lParam);
    case WM_MBUTTONDOWN_: return ButtonDown(2, nCode, wParam, lParam);
    case WM_MBUTTONUP_: return ButtonUp(2, nCode, wParam, lParam);
    case WM_MOUSEWHEEL_: return Wheel(nCode, wParam, lParam);
    default: return SideKey(nCode, wParam, lParam);
  }
}

bool DispatchRow(std::int16_t row) {
  if (row < 0 || row >= RowCount) return false;
  if (RowKeyCode[row] == 0 && RowMouseAction[row] == 0) return false;
  // A key code that does not fit a byte fails here, and the event passes.
  if (!mKeysEvent::SendKeyStroke(mKeysEvent::PressAndRelease, RowKeyCode[row], 255)) return false;
  if (Host.chkWaitTime && Host.chkWaitTime->value() != 0) {
    forms::Timer* timer = Host.TimerDelay[row];
    if (!timer) return false;  // the row's timer does not exist yet
    const double delay = Host.svWaitTimeValue ? Host.svWaitTimeValue() : 0.0;
    if (!std::isfinite(delay) || delay < 0 || delay > 2147483647.0) return false;
    timer->setInterval(static_cast<int>(std::nearbyint(delay)));  // halves to even
    timer->setEnabled(true);
  } else {
    PerformMouseAction(row);
  }
  return true;
}

void PerformMouseAction(std::int16_t row) {
  if (row < 0 || row >= RowCount) return;
  switch (RowMouseAction[row]) {
    case ActionLeftClick: mKeysEvent::ClickLeft(); break;
    case ActionRightClick: mKeysEvent::ClickRight(); break;
    case ActionDoubleLeft:
      mKeysEvent::ClickLeft();
      mKeysEvent::ClickLeft();
      break;
    default: break;
  }
}

void SaveOtherExtKeys(std::int16_t k) {
  for (int j = 0; j < ArrayLength; ++j) {
    if (j == k) continue;
    ExtKeyMessageSaved[j] = ExtKeyMessage[j];
    ExtKeyButtonSaved[j] = ExtKeyButton[j];
    ExtKeyMessage[j] = 0;
    ExtKeyButton[j] = 0;
  }
}

void RestoreOtherExtKeys(std::int16_t k) {
  for (int j = 0; j < ArrayLength; ++j) {
    if (j == k) continue;
    ExtKeyMessage[j] = ExtKeyMessageSaved[j];
    ExtKeyButton[j] = ExtKeyButtonSaved[j];
    ExtKeyMessageSaved[j] = 0;
    ExtKeyButtonSaved[j] = 0;
  }
}

}  // namespace quorvane::mLowLevelMouHook

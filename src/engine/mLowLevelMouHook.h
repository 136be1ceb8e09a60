#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/forms/check_box.h"
#include "platform/forms/timer.h"
#include "platform/input.h"

// The mapping engine's module state and its hook: the nine mapping rows, the
// learned side keys, the arming flag, the target gate, the wheel latches and
// the learning state. Everything runs on the user-interface thread.
namespace quorvane::mLowLevelMouHook {

// RowIndex: 0 left, 1 right, 2 middle, 3 wheel up, 4 wheel down, 5..8 side keys 1..4.
inline constexpr int RowCount = 9;
inline constexpr int SlotCount = 4;
inline constexpr int ArrayLength = 11;  // indexes 0..10, as the learning loops walk them
using EngineArray = std::array<std::int32_t, ArrayLength>;

// MouseAction values
inline constexpr std::int32_t ActionNone = 0;
inline constexpr std::int32_t ActionLeftClick = 1;
inline constexpr std::int32_t ActionRightClick = 2;
inline constexpr std::int32_t ActionDoubleLeft = 3;

extern EngineArray RowKeyCode;
extern EngineArray RowMouseAction;
extern EngineArray ExtKeyMessage;
extern EngineArray ExtKeyButton;
extern EngineArray ExtKeyMessageSaved;
extern EngineArray ExtKeyButtonSaved;

extern bool IsStarted;
extern bool TargetActive;
extern std::intptr_t HookHandle;  // 0 none, -1 after a failed removal
extern bool WheelUpLatched;
extern bool WheelDownLatched;
extern std::int32_t WheelUpTicks;
extern std::int32_t WheelDownTicks;
extern std::int32_t LastWheelData;
extern std::int32_t LastExtKeyData;
extern bool IsLearning;
extern std::int16_t LearnSlot;
extern std::int32_t LearnTicks;
// Tick counter of the title band's banner cycle; kept here with the other timer state.
extern std::int32_t BannerTickCount;

// Which of the left, right and middle buttons had its press swallowed, so
// that only the matching release is swallowed too and no application is left
// with a button held down.
extern std::array<bool, 3> ButtonDownSwallowed;

// What the hook reaches outside this module: the platform's input and the
// controls of the main window it reads when a row fires. Bound once at start.
struct EngineHost {
  platform::Input* input = nullptr;
  const forms::CheckBox* chkWheelReset = nullptr;
  const forms::CheckBox* chkWaitTime = nullptr;
  std::function<double()> svWaitTimeValue;     // Value of the delay spin control
  std::array<forms::Timer*, RowCount> TimerDelay{};  // null until the window creates it
  std::function<void()> runTimerCustom;        // the Timer event of TimerCustom
  // Brings the gate up to date when the foreground window changed since it
  // was last computed. Called before any event but a move is judged, so the
  // first click after a window switch is never judged by the old window,
  // even where the platform reports the switch late or not at all.
  std::function<void()> refreshGate;
};
extern EngineHost Host;

// Back to program start: every array entry, flag and counter 0, no host.
void ResetEngineState();

bool IsRowBound(int row);

bool InstallMouseHook();
bool RemoveMouseHook();
std::intptr_t MouseHookProc(int nCode, std::uintptr_t wParam, std::intptr_t lParam);
bool IsBypassKeyHeld();
std::int32_t ReadMouseData(std::intptr_t lParam);
bool DispatchRow(std::int16_t row);
void PerformMouseAction(std::int16_t row);

// Side-key learning helpers: hold the other slots aside while slot k is learned.
void SaveOtherExtKeys(std::int16_t k);
void RestoreOtherExtKeys(std::int16_t k);

}  // namespace quorvane::mLowLevelMouHook

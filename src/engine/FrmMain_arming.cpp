// Arming, the target gate and the timers of the main window.
#include "engine/mLowLevelMouHook.h"
#include "shell/FrmMain.h"
#include "targets/mEnumWindows.h"

namespace quorvane::shell {

namespace engine = mLowLevelMouHook;

namespace {

const char* const StoppedCaption = "开始(&S)";
const char* const StartedCaption = "停止(&S)";
constexpr std::uint32_t Red = 0x000000FF;    // OLE colour 0x00BBGGRR
constexpr std::uint32_t Green = 0x0000FF00;

// The gate: held open while a side input is learned, follows the foreground
// window while started, keeps its last value while stopped.
void RecomputeGate(FrmMain& frm) {
  frm.gateForeground = frm.sys.desktop.foregroundWindow();
  if (engine::IsLearning)
    engine::TargetActive = true;
  else if (engine::IsStarted)
    engine::TargetActive = mEnumWindows::IsForegroundTarget(frm);
}

// A latch set between two ticks lives until the third: 0 -> 1 -> 2 -> released.
void AgeLatch(bool& latched, std::int32_t& ticks) {
  if (!latched) {
    ticks = 0;
  } else if (ticks > 1) {
    ticks = 0;
    latched = false;
  } else {
    ++ticks;
  }
}

}  // namespace

void FrmMain::cmdStart_Click() {
  // The caption is the record of the state, not IsStarted.
  if (cmdStart.text() == StoppedCaption) {
    cmdStart.setText(StartedCaption);
    engine::InstallMouseHook();  // a failed install still shows started
    engine::IsStarted = true;
    PicDimMou.setBackColor(Green);
    // Without this the gate keeps its value from before the last stop until
    // the next tick and could map input in a window that is no target.
    RecomputeGate(*this);
  } else {
    cmdStart.setText(StoppedCaption);
    engine::RemoveMouseHook();
    engine::IsStarted = false;
    PicDimMou.setBackColor(Red);
  }
}

void FrmMain::TimerAD_Timer() {
  AgeLatch(engine::WheelUpLatched, engine::WheelUpTicks);
  AgeLatch(engine::WheelDownLatched, engine::WheelDownTicks);
  for (std::size_t i = 0; i < cbMana.size() && i < engine::RowMouseAction.size(); ++i)
    if (cbMana[i]) engine::RowMouseAction[i] = cbMana[i]->listIndex();
  RecomputeGate(*this);
  BannerCycle();
}

void FrmMain::chkAllWindHook_Click() { lstWindows.setEnabled(chkAllWindHook.value() != 1); }

void FrmMain::TimerDelay_Timer(int index) {
  if (index < 0 || index >= engine::RowCount) return;
  engine::PerformMouseAction(static_cast<std::int16_t>(index));
  if (static_cast<std::size_t>(index) < TimerDelay.size() && TimerDelay[index]) TimerDelay[index]->setEnabled(false);
}

void FrmMain::RefreshGateIfForegroundMoved() {
  if (sys.desktop.foregroundWindow() != gateForeground) RecomputeGate(*this);
}

void FrmMain::ForegroundChanged() {
  // The tick alone would leave the gate up to 400 ms behind a window switch.
  RecomputeGate(*this);
}

}  // namespace quorvane::shell

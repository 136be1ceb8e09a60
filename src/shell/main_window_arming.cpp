// Arming, the target gate and the timers of the main window.
#include "shell/main_window.h"
#include "targets/target_picker.h"

namespace quorvane::shell {

namespace {

constexpr std::uint32_t Red = 0x000000FF;  // OLE colour 0x00BBGGRR
constexpr std::uint32_t Green = 0x0000FF00;

}  // namespace

void MainWindow::ShowRunState() {
  startButton.setText(std::string(uiText(started_ ? ui_text::Text::Stop : ui_text::Text::Start)));
  runIndicator.setBackColor(started_ ? Green : Red);
}

void MainWindow::PushEngineConfig() {
  engine::EngineConfig config;
  config.keyCodes = rowKeys_;
  for (std::size_t i = 0; i < actionLists.size(); ++i)
    if (actionLists[i]) config.actions[i] = actionLists[i]->listIndex();
  config.wheelLatch = wheelLatchBox.value() == 1;
  config.delayClick = delayBox.value() != 0;
  config.delayMs = delaySpin.Value();
  engine_.configure(config);
}

void MainWindow::PushGateInputs() {
  gate_.setTargets(targetList_.names());
  engine_.setGateTargets(targetList_.names());
  PushGateWindows();
}

void MainWindow::PushGateWindows() {
  const GateWindows windows{allWindowsBox.value() == 1, windowId(), picker_ ? picker_->windowId() : 0};
  gate_.setAllWindows(windows.allWindows);
  gate_.setOwnWindows(windows.mainWindow, windows.picker);
  if (gateWindowsPushed_ != windows) {
    engine_.setGateWindows(windows.allWindows, windows.mainWindow, windows.picker);
    gateWindowsPushed_ = windows;
  }
}

void MainWindow::RecomputeGate() {
  // The names reach the gate as the list changes; the boxes and windows are cheap to look at.
  PushGateWindows();
  // Stopped, the gate keeps its value; learning holds it open: the engine
  // decides that, and the window in front is only looked at when it counts.
  const bool look = engine_.started() && !engine_.learning().active;
  const bool looked = look && gate_.decide();
  engine_.updateGate(looked, look ? std::optional(gate_.lastDecision()) : std::nullopt);
  // Shown once per game process that runs as administrator.
  if (const std::optional<std::string> name = gate_.takeElevatedTarget())
    trayIcon.showBalloon(1, std::string(uiText(ui_text::Text::NoteTitle)),
                         ui_text::Fill(language_, ui_text::Text::ElevatedTarget, *name));
}

void MainWindow::StartStopClicked() {
  started_ = !started_;
  if (started_) {
    engine_.installHook();  // a failed install still shows started
    engine_.start();
    watchdog_.reset(sys.input.lastInputTime());
    hookWatch_.setEnabled(true);
    // Without this the gate keeps its value from before the last stop until
    // the next tick and could map input in a window that is no target.
    RecomputeGate();
    log_.write("mapping started");
  } else {
    log_.write("mapping stopped");
    engine_.removeHook();
    engine_.stop();
    hookWatch_.setEnabled(false);
  }
  ShowRunState();
}

void MainWindow::StartOnceLoopRuns() {
  sys.hookThread.postToOwner([alive = std::weak_ptr<MainWindow*>(alive_)] {
    const std::shared_ptr<MainWindow*> window = alive.lock();
    if (window && !(*window)->started_ && !(*window)->exiting_) (*window)->StartStopClicked();
  });
}

void MainWindow::ReinstallHook() {
  // The engine keeps what it knows, the presses it swallowed included: the
  // releases that follow still find them, and nothing fires twice.
  engine_.reinstallHook();
  watchdog_.reset(sys.input.lastInputTime());
}

void MainWindow::WatchHook() {
  if (!started_ || exiting_) return;
  const engine::HookWatchdog::Look look{sys.input.lastInputTime(), engine_.lastUserEventTime(),
                                        sys.input.cursorPosition()};
  if (watchdog_.hookLost(look)) ReinstallHook();
}

void MainWindow::SessionResumed() {
  if (started_ && !exiting_) ReinstallHook();
}

void MainWindow::MainTick() {
  PushEngineConfig();
  engine_.tick();
  RecomputeGate();
  BannerCycle();
}

void MainWindow::AllWindowsClicked() {
  targetListBox.setEnabled(allWindowsBox.value() != 1);
  PushGateInputs();
}

void MainWindow::ForegroundChanged() {
  // The tick alone would leave the gate up to 400 ms behind a window switch.
  RecomputeGate();
}

}  // namespace quorvane::shell

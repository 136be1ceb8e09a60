// Arming, the target gate and the timers of the main window.
#include "shell/main_window.h"
#include "targets/target_picker.h"
#include "text/case_fold.h"

namespace quorvane::shell {

namespace {

constexpr std::uint32_t Red = 0x000000FF;  // OLE colour 0x00BBGGRR
constexpr std::uint32_t Green = 0x0000FF00;

}  // namespace

void MainWindow::ShowRunState() {
  startButton.setText(std::string(uiText(started_ ? ui_text::Text::Stop : ui_text::Text::Start)));
  runIndicator.setBackColor(started_ ? Green : Red);
  ShowTrayState();
}

void MainWindow::PushEngineConfig() {
  engine::EngineConfig config;
  // While the player types, the delay may stand outside its range until the
  // field loses the focus; the engine never waits outside the range.
  static_cast<engine::RowSet&>(config) = SettledRows(rows_.main());
  config.repeatMs = repeatMs_;
  // The window has no control for the long and double press times yet: the file's.
  config.longMs = settingsKeeping_.loaded.longMs;
  config.doubleMs = settingsKeeping_.loaded.doubleMs;
  // The own rows of the listed games, by the name in lower case the mapping
  // thread looks them up by; a game that left the list uses no rows of its own.
  for (const std::string& target : targetList_.names())
    if (const Rows* own = rows_.game(target)) config.games.emplace(text::FoldCase(target), SettledRows(*own));
  // Handed over only when it changed: the tick asks too, as a safety net.
  if (configPushed_ == config) return;
  configPushed_ = config;
  engine_.configure(config);
}

void MainWindow::PushGateInputs() {
  engine_.setTargets(targetList_.names());
  PushGateWindows();
}

void MainWindow::PushGateWindows() {
  const GateWindows windows{allWindowsBox.value() == 1, windowId(), picker_ ? picker_->windowId() : 0};
  if (gateWindowsPushed_ == windows) return;
  engine_.setGateWindows(windows.allWindows, windows.mainWindow, windows.picker);
  gateWindowsPushed_ = windows;
}

void MainWindow::ShowMappingStatus(const mapping::MappingStatus& status) {
  const mapping::MappingStatus before = status_;
  status_ = status;
  // While a slot is learned the others are held aside, not lost: the window
  // keeps what it knew of them.
  if (!status.learning.active) sideKeys_ = status.sideKeys;
  for (int slot = 0; slot < engine::SlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    const bool learningHere = status.learning.active && status.learning.slot == slot;
    const bool learnedHere = before.learning.active && before.learning.slot == slot;
    if (learningHere || learnedHere || before.sideKeys[k] != status.sideKeys[k]) ShowSideKeyCaption(slot);
  }
  // Shown once per game process that runs as administrator.
  if (status.elevatedNotices != before.elevatedNotices && !status.elevatedGame.empty())
    trayIcon.showBalloon(1, std::string(uiText(ui_text::Text::NoteTitle)),
                         ui_text::Fill(language_, ui_text::Text::ElevatedTarget, status.elevatedGame));
  ShowTrayState();
  // The hotkey pressed while a row held a modifier, taken by the mapping
  // thread: each press as one of the registered combination.
  for (std::uint32_t n = status.toggleKeyPresses - before.toggleKeyPresses; n > 0 && n < 64; --n) ToggleHotKeyPressed();
}

void MainWindow::StartStopClicked() {
  started_ = !started_;
  // The mapping thread installs the hook when a target is in front and
  // judges the window in front afresh at the start.
  if (started_) engine_.start();
  else engine_.stop();
  ShowRunState();
}

void MainWindow::StartOnceLoopRuns() {
  sys.hookThread.postToOwner([alive = std::weak_ptr<MainWindow*>(alive_)] {
    const std::shared_ptr<MainWindow*> window = alive.lock();
    if (window && !(*window)->started_ && !(*window)->exiting_) (*window)->StartStopClicked();
  });
}

void MainWindow::SessionResumed() {
  if (!exiting_) engine_.reinstallHook();
}

void MainWindow::MainTick() {
  PushEngineConfig();
  PushGateWindows();
  BannerCycle();
}

void MainWindow::AllWindowsClicked() {
  // Add and Delete act on the list: they are greyed with it.
  const bool listInForce = allWindowsBox.value() != 1;
  targetListBox.setEnabled(listInForce);
  addTargetButton.setEnabled(listInForce);
  removeTargetButton.setEnabled(listInForce);
  PushGateInputs();
}

}  // namespace quorvane::shell

#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../../shared/main_window_ui.h"
#include "platform/input_codes.h"
#include "platform/sim/sim_system.h"
#include "shell/main_window.h"

namespace quorvane::testing {

// Records the focus requests the window makes of the backend.
class FocusRecorder : public forms::ControlPeer {
 public:
  void focusRequested(const forms::Control& c) override { focused.push_back(&c); }
  std::vector<const forms::Control*> focused;
};

// A main window on a fresh simulated desktop, and its controls as a user reaches them.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    mainWindow = std::make_unique<shell::MainWindow>(s.system);
    ui.emplace(*mainWindow);
  }
  ~MainWindowTest() override {
    ui.reset();
    mainWindow.reset();
  }

  // Switches the mapping on with a target game in front, so the gate is open.
  void StartMapping() {
    if (game == 0) {
      s.desktop.addProcess(GamePid, {"C:\\Games\\game.exe"});
      sim::SimWindow w;
      w.processId = GamePid;
      w.title = "Game";
      game = s.desktop.addWindow(w);
      mainWindow->targetList().add("game.exe");
    }
    s.desktop.activate(game);
    if (!mainWindow->started()) ui->startButton.click();
  }
  // A row's key (through its key field) and action (through its list), both
  // in force at once.
  void BindRow(int row, int key, int action) {
    ui->keyFields[static_cast<std::size_t>(row)]->userKeyDown(key, 0);
    ui->actionLists[static_cast<std::size_t>(row)]->setListIndex(action);
  }

  static constexpr std::uint32_t GamePid = 4242;
  platform::WindowId game = 0;

  sim::SimSystem s;
  std::unique_ptr<shell::MainWindow> mainWindow;
  std::optional<automation::MainWindowUi> ui;
};

}  // namespace quorvane::testing

#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../../shared/main_window_ui.h"
#include "platform/sim/sim_system.h"
#include "shell/main_window.h"
#include "targets/target_picker.h"

namespace quorvane::testing {

// A simulated desktop with the main window created (it has a window id) and
// every action list on "无操作", as the settings load leaves them.
struct DesktopWorld {
  DesktopWorld() {
    s.forms.create(mainWindow);
    for (auto& cb : ui.actionLists) cb->setListIndex(0);
  }

  // A visible, enabled, titled top-level window of a new process.
  platform::WindowId AddApp(const std::string& exePath, const std::string& title = "Main", bool canOpen = true) {
    const std::uint32_t pid = nextPid_++;
    s.desktop.addProcess(pid, {exePath, canOpen});
    sim::SimWindow w;
    w.processId = pid;
    w.title = title;
    return s.desktop.addWindow(w);
  }
  platform::WindowId AddWindowOf(platform::WindowId sibling, const std::string& title) {
    sim::SimWindow w;
    w.processId = s.desktop.windowProcessId(sibling);
    w.title = title;
    return s.desktop.addWindow(w);
  }

  // A row's key (through its key field) and action (through its list), both
  // in force at once.
  void BindRow(int row, int key, int action) {
    ui.keyFields[static_cast<std::size_t>(row)]->userKeyDown(key, 0);
    ui.actionLists[static_cast<std::size_t>(row)]->setListIndex(action);
  }

  sim::SimSystem s;
  shell::MainWindow mainWindow{s.system};
  automation::MainWindowUi ui{mainWindow};

  std::uint32_t nextPid_ = 100;
};

class DesktopTest : public ::testing::Test, public DesktopWorld {};

}  // namespace quorvane::testing

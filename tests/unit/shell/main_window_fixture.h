#pragma once
#include <gtest/gtest.h>

#include <memory>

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

// A main window on a fresh simulated desktop.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { frm = std::make_unique<shell::MainWindow>(s.system); }
  ~MainWindowTest() override { frm.reset(); }

  // Switches the mapping on with the gate open, as if a target were in front.
  void StartMapping() {
    if (!frm->started()) frm->StartStopClicked();
    frm->engine().updateGate(true);
  }
  // A row's key (through its key field) and action (through its list), both
  // in force at once.
  void BindRow(int row, int key, int action) {
    frm->KeyFieldKeyDown(row, key, 0);
    frm->actionLists[static_cast<std::size_t>(row)]->setListIndex(action);
    frm->engine().takeOverActions();
  }

  sim::SimSystem s;
  std::unique_ptr<shell::MainWindow> frm;
};

}  // namespace quorvane::testing

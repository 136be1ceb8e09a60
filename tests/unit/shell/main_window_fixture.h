#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/mLowLevelMouHook.h"
#include "platform/input_codes.h"
#include "platform/sim/sim_system.h"
#include "shell/FrmMain.h"

namespace quorvane::testing {

// Records the focus requests the window makes of the backend.
class FocusRecorder : public forms::ControlPeer {
 public:
  void focusRequested(const forms::Control& c) override { focused.push_back(&c); }
  std::vector<const forms::Control*> focused;
};

// A main window on a fresh simulated desktop, with clean engine state.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    mLowLevelMouHook::ResetEngineState();
    frm = std::make_unique<shell::FrmMain>(s.system);
  }
  ~MainWindowTest() override {
    frm.reset();
    mLowLevelMouHook::ResetEngineState();
  }

  // Switches the mapping on the way the start button does, without
  // depending on the start button's handler.
  void StartMapping() {
    mLowLevelMouHook::InstallMouseHook();
    mLowLevelMouHook::IsStarted = true;
  }

  sim::SimSystem s;
  std::unique_ptr<shell::FrmMain> frm;
};

}  // namespace quorvane::testing

#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/mLowLevelMouHook.h"
#include "platform/sim/sim_system.h"
#include "shell/FrmMain.h"
#include "targets/FrmWind.h"

namespace quorvane::testing {

// Engine state back to program start before the window wires itself to it,
// and again after it is gone.
struct FreshEngine {
  FreshEngine() { mLowLevelMouHook::ResetEngineState(); }
  ~FreshEngine() { mLowLevelMouHook::ResetEngineState(); }
};

// A simulated desktop with the main window created (it has a window id) and
// every action list on "无操作", as the settings load leaves them.
class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() {
    s.forms.create(frm);
    for (auto& cb : frm.cbMana) cb->setListIndex(0);
  }

  // A visible, enabled, titled top-level window of a new process.
  platform::WindowId AddApp(const std::string& exePath, const std::string& title = "Main",
                            bool canOpen = true) {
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

  FreshEngine fresh_;
  sim::SimSystem s;
  shell::FrmMain frm{s.system};

 private:
  std::uint32_t nextPid_ = 100;
};

}  // namespace quorvane::testing

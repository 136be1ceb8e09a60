#include <gtest/gtest.h>

#include "engine/mLowLevelMouHook.h"
#include "platform/sim/sim_system.h"
#include "shell/FrmMain.h"

TEST(Smoke, MainWindowBuildsOnTheSimulatedDesktop) {
  quorvane::mLowLevelMouHook::ResetEngineState();
  quorvane::sim::SimSystem s;
  quorvane::shell::FrmMain frm(s.system);
  EXPECT_EQ(frm.cmdStart.text(), "开始(&S)");
}

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"

namespace quorvane::testing {
namespace {

using platform::WM_MOUSEWHEEL_;
using platform::WM_RBUTTONDOWN_;
using platform::WM_RBUTTONUP_;

constexpr std::int32_t WheelUp = 120;
constexpr std::int32_t WheelDown = -120;

// Started, with the game as the only target and row 1 (right button) bound to A.
class Gate : public DesktopTest {
 protected:
  Gate() {
    game = AddApp("C:\\Games\\game.exe", "Game");
    notepad = AddApp("C:\\Windows\\notepad.exe", "Notes");
    mainWindow.targetList().add("game.exe");
    BindRow(1, 'A', engine::ActionNone);
  }
  bool GateOpen() { return mainWindow.engine().gateOpen(); }
  // A right click as the applications see it: true when it reached them.
  bool RightClickPasses() {
    const bool down = s.input.mouse(WM_RBUTTONDOWN_);
    s.input.mouse(WM_RBUTTONUP_);
    return down;
  }
  platform::WindowId game = 0;
  platform::WindowId notepad = 0;
};

TEST_F(Gate, FollowsAForegroundSwitchWithoutWaitingForTheTick) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  ASSERT_TRUE(GateOpen());

  s.desktop.activate(notepad);
  EXPECT_FALSE(GateOpen());
  EXPECT_TRUE(RightClickPasses()) << "the first click in the other window is its own";
  EXPECT_TRUE(s.input.injected().empty());

  s.desktop.activate(game);
  EXPECT_FALSE(RightClickPasses()) << "the first click back in the game is mapped";
  EXPECT_FALSE(s.input.injected().empty());
}

TEST_F(Gate, AClickBeforeTheReportOfASwitchPassesAndTheGateLooksAtOnce) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  ASSERT_TRUE(GateOpen());

  const int opens = s.desktop.processOpens;
  s.desktop.activateUnreported(notepad);
  const int opensBeforeClick = s.desktop.processOpens;
  EXPECT_TRUE(RightClickPasses()) << "not judged by the game's verdict";
  EXPECT_TRUE(s.input.injected().empty());
  EXPECT_FALSE(GateOpen()) << "the gate looked as soon as the hook had returned";
  EXPECT_FALSE(s.input.mouseHookInstalled());
  EXPECT_EQ(s.desktop.processOpens, opensBeforeClick + 1) << "one look, after the event";
  EXPECT_GT(s.desktop.processOpens, opens);
}

TEST_F(Gate, MovesNeverAskForTheWindowInFront) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  s.desktop.activateUnreported(notepad);
  const platform::WindowId asked = static_cast<platform::WindowId>(s.desktop.calls.foregroundWindow);
  for (int i = 0; i < 100; ++i) s.input.mouse(platform::WM_MOUSEMOVE_);
  EXPECT_EQ(static_cast<platform::WindowId>(s.desktop.calls.foregroundWindow), asked);
  EXPECT_TRUE(GateOpen()) << "nothing looked yet";
}

TEST_F(Gate, ADesktopThatReportsNothingIsLookedAtWhileTheMappingIsOn) {
  // As under Wine: neither a switch nor a move of another process is told.
  s.desktop.reportsChanges = false;
  ui.startButton.userClick();
  EXPECT_FALSE(GateOpen());
  s.desktop.activate(game);
  s.clock.advance(5);
  EXPECT_TRUE(GateOpen()) << "found within one look";
  EXPECT_FALSE(RightClickPasses());
  s.desktop.moveWindow(game, {0, 0, 100, 100});
  s.input.moveCursor(300, 300);
  s.clock.advance(5);
  EXPECT_TRUE(RightClickPasses()) << "the game's new place was looked at too";
  s.input.moveCursor(50, 50);
  s.desktop.activate(notepad);
  s.clock.advance(5);
  EXPECT_FALSE(GateOpen());
  EXPECT_FALSE(s.input.mouseHookInstalled());
  ui.startButton.userClick();
  EXPECT_EQ(s.hookThread.wakeTime(), std::nullopt) << "stopped, nothing is looked at";
}

TEST_F(Gate, IsComputedTheMomentTheMappingIsSwitchedOn) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  ui.startButton.userClick();
  s.desktop.activate(notepad);
  ui.startButton.userClick();
  EXPECT_FALSE(GateOpen());
  EXPECT_TRUE(RightClickPasses());
}

TEST_F(Gate, ClosesOverTheProgramsOwnWindow) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  s.desktop.activate(mainWindow.windowId());
  EXPECT_FALSE(GateOpen());
  EXPECT_TRUE(RightClickPasses());
}

TEST_F(Gate, WhatTheWindowIsToldOfTheGateAndTheHook) {
  const struct {
    const char* name;
    bool learning;
    bool started;
    bool gameInFront;
    bool gateOpen;
    bool hooked;
  } cases[] = {
      {"started over a target", false, true, true, true, true},
      {"started over another window", false, true, false, false, false},
      {"stopped over a target", false, false, true, false, false},
      {"learning while stopped: the hook is in, the rows do not act", true, false, false, false, true},
      {"learning while started over the main window", true, true, false, false, true},
      {"learning while started over the game", true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.desktop.activate(c.gameInFront ? game : mainWindow.windowId());
    if (mainWindow.started() != c.started) ui.startButton.userClick();
    if (c.learning) ASSERT_TRUE(mainWindow.engine().beginLearning(3));
    const mapping::MappingStatus& status = mainWindow.mappingStatus();
    EXPECT_EQ(status.gateOpen, c.gateOpen);
    EXPECT_EQ(status.game, c.gateOpen ? "game.exe" : "");
    EXPECT_EQ(status.hookInstalled, c.hooked);
    EXPECT_EQ(s.input.mouseHookInstalled(), c.hooked);
    EXPECT_EQ(RightClickPasses(), !c.gateOpen);
    mainWindow.engine().endLearning();
  }
}

TEST_F(Gate, ActionListChangeCountsFromTheNextEvent) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  ui.actionLists[1]->setListIndex(engine::ActionLeftClick);
  ui.actionLists[2]->setListIndex(-1);
  EXPECT_EQ(mainWindow.engine().rowAction(1), engine::ActionLeftClick);
  EXPECT_EQ(mainWindow.engine().rowAction(2), -1);
  EXPECT_FALSE(RightClickPasses());
  ASSERT_EQ(s.input.injected().size(), 4u);
  EXPECT_EQ(s.input.injected()[2].message, static_cast<std::uint32_t>(platform::WM_LBUTTONDOWN_));
}

TEST_F(Gate, AWheelLatchLastsOneSecond) {
  ui.allWindowsBox.userClick();
  ui.wheelLatchBox.userClick();
  BindRow(3, 'W', engine::ActionNone);
  BindRow(4, 'S', engine::ActionNone);
  s.desktop.activate(game);
  ui.startButton.userClick();
  for (std::int32_t wheel : {WheelUp, WheelDown, WheelUp}) {
    SCOPED_TRACE(wheel);
    const auto latched = [&] { return mainWindow.engine().wheelLatched(wheel > 0); };
    s.clock.advance(37);
    const std::int64_t setAt = s.clock.now();
    ASSERT_FALSE(s.input.mouse(WM_MOUSEWHEEL_, wheel));
    ASSERT_TRUE(latched());
    EXPECT_FALSE(s.input.mouse(WM_MOUSEWHEEL_, wheel)) << "swallowed while latched";
    while (latched()) s.clock.advanceTo(s.clock.nextDue());
    EXPECT_EQ(s.clock.now() - setAt, 1000) << "woken for the latch's end, not by a tick";
  }
}

}  // namespace
}  // namespace quorvane::testing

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
    frm.targetList().add("game.exe");
    BindRow(1, 'A', engine::ActionNone);
  }
  bool GateOpen() { return frm.engine().gateOpen(); }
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

TEST_F(Gate, FirstClickAfterAnUnreportedSwitchIsJudgedByTheNewWindow) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  ASSERT_TRUE(GateOpen());

  s.desktop.activateUnreported(notepad);
  EXPECT_TRUE(RightClickPasses()) << "the click itself brings the gate up to date";
  EXPECT_TRUE(s.input.injected().empty());

  s.desktop.activateUnreported(game);
  EXPECT_FALSE(RightClickPasses());
  EXPECT_FALSE(s.input.injected().empty());

  // Moves never trigger the check: they are the bulk of all mouse events.
  const int opens = s.desktop.processOpens;
  s.desktop.activateUnreported(notepad);
  for (int i = 0; i < 100; ++i) s.input.mouse(platform::WM_MOUSEMOVE_);
  EXPECT_EQ(s.desktop.processOpens, opens);
}

TEST_F(Gate, IsComputedTheMomentTheMappingIsSwitchedOn) {
  // A gate left open by an earlier run: started over the game, then stopped.
  s.desktop.activate(game);
  ui.startButton.userClick();
  ui.startButton.userClick();
  s.desktop.activate(notepad);
  EXPECT_TRUE(GateOpen()) << "while stopped the gate keeps its value";

  ui.startButton.userClick();
  EXPECT_FALSE(GateOpen());
  EXPECT_TRUE(RightClickPasses());
}

TEST_F(Gate, ClosesOverTheProgramsOwnWindow) {
  s.desktop.activate(game);
  ui.startButton.userClick();
  s.desktop.activate(frm.windowId());
  EXPECT_FALSE(GateOpen());
  EXPECT_TRUE(RightClickPasses());
}

TEST_F(Gate, SameRuleOnForegroundReportAndOnTick) {
  const struct {
    const char* name;
    bool learning;
    bool started;
    bool before;
    bool gameInFront;
    bool expected;
  } cases[] = {
      {"started over a target", false, true, false, true, true},
      {"started over another window", false, true, true, false, false},
      {"stopped keeps true", false, false, true, false, true},
      {"stopped keeps false", false, false, false, true, false},
      {"learning holds it open", true, false, false, false, true},
      {"learning holds it open over the main window", true, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool onTick : {false, true}) {
      SCOPED_TRACE(onTick ? "on the tick" : "on the foreground report");
      const auto arrange = [&] {
        mapping::MappingThread& e = frm.engine();
        e.endLearning();
        e.start();
        e.updateGate(c.before);
        if (!c.started) e.stop();
        if (c.learning) e.beginLearning(3);
      };
      arrange();
      if (onTick) {
        s.desktop.setForegroundListener(nullptr);
        s.desktop.activate(c.gameInFront ? game : frm.windowId());
        arrange();
        s.clock.advanceTo((s.clock.now() / 400 + 1) * 400);
        s.desktop.setForegroundListener([this] { frm.ForegroundChanged(); });
      } else {
        s.desktop.activate(c.gameInFront ? game : frm.windowId());
      }
      EXPECT_EQ(GateOpen(), c.expected);
    }
  }
}

TEST_F(Gate, ActionListChangeCountsFromTheNextTick) {
  s.clock.advance(100);
  ui.actionLists[1]->setListIndex(engine::ActionLeftClick);
  ui.actionLists[2]->setListIndex(-1);
  s.clock.advance(299);
  EXPECT_EQ(frm.engine().rowAction(1), engine::ActionNone);
  s.clock.advance(1);  // the tick at 400
  EXPECT_EQ(frm.engine().rowAction(1), engine::ActionLeftClick);
  EXPECT_EQ(frm.engine().rowAction(2), -1);
}

TEST_F(Gate, WheelLatchLastsTwoToThreeTicks) {
  ui.allWindowsBox.userClick();
  ui.wheelLatchBox.userClick();
  BindRow(3, 'W', engine::ActionNone);
  BindRow(4, 'S', engine::ActionNone);
  s.desktop.activate(game);
  ui.startButton.userClick();
  const struct {
    const char* name;
    std::int32_t wheel;
    std::int64_t offsetFromTick;  // when the wheel turns, relative to a tick
    std::int64_t releasedAfter;
  } cases[] = {
      {"up just before a tick", WheelUp, -1, 801},
      {"up just after a tick", WheelUp, +1, 1199},
      {"down just before a tick", WheelDown, -1, 801},
      {"down just after a tick", WheelDown, +1, 1199},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto latched = [&] { return frm.engine().wheelLatched(c.wheel > 0); };
    const std::int64_t setAt = (s.clock.now() / 400 + 2) * 400 + c.offsetFromTick;
    s.clock.advanceTo(setAt);
    ASSERT_FALSE(s.input.mouse(WM_MOUSEWHEEL_, c.wheel));
    ASSERT_TRUE(latched());
    EXPECT_FALSE(s.input.mouse(WM_MOUSEWHEEL_, c.wheel)) << "swallowed while latched";
    while (latched()) s.clock.advanceTo(s.clock.nextDue());
    EXPECT_EQ(s.clock.now() - setAt, c.releasedAfter);
  }
}

}  // namespace
}  // namespace quorvane::testing

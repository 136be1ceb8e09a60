#include <gtest/gtest.h>

#include <string>

#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"

namespace quorvane::testing {
namespace {

constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Green = 0x0000FF00;

// The game is a target; a test brings it or another window in front.
class Arming : public DesktopTest {
 public:
  Arming() {
    game = AddApp("C:\\Games\\game.exe", "Game");
    notepad = AddApp("C:\\Windows\\notepad.exe", "Notes");
    mainWindow.targetList().add("game.exe");
  }
  platform::WindowId game = 0;
  platform::WindowId notepad = 0;
};

TEST_F(Arming, StartButtonTogglesCaptionIndicatorAndFlag) {
  s.desktop.activate(game);
  EXPECT_EQ(ui.runIndicator.backColor(), Red);

  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "停止(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Green);
  EXPECT_TRUE(mainWindow.started());
  EXPECT_TRUE(mainWindow.engine().started());
  EXPECT_TRUE(mainWindow.mappingStatus().started);
  EXPECT_EQ(s.input.hookCount(), 1u);

  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "开始(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Red);
  EXPECT_FALSE(mainWindow.started());
  EXPECT_FALSE(mainWindow.engine().started());
  EXPECT_FALSE(mainWindow.mappingStatus().started);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

TEST_F(Arming, TheHookIsInOnlyWhileATargetIsInFront) {
  // Other programs pay nothing for a hook while no game is in front.
  struct Step {
    const char* name;
    std::function<void(Arming&)> act;
    bool hooked;
  };
  const Step steps[] = {
      {"stopped, game in front", [](Arming& t) { t.s.desktop.activate(t.game); }, false},
      {"started over the game", [](Arming& t) { t.ui.startButton.userClick(); }, true},
      {"another window comes in front", [](Arming& t) { t.s.desktop.activate(t.notepad); }, false},
      {"the game again", [](Arming& t) { t.s.desktop.activate(t.game); }, true},
      {"the program's own window", [](Arming& t) { t.s.desktop.activate(t.mainWindow.windowId()); }, false},
      {"all windows: every other window counts",
       [](Arming& t) {
         t.ui.allWindowsBox.userClick();
         t.s.desktop.activate(t.notepad);
       },
       true},
      {"all windows, own window", [](Arming& t) { t.s.desktop.activate(t.mainWindow.windowId()); }, false},
      {"all windows, no window in front", [](Arming& t) { t.s.desktop.activate(0); }, false},
      {"all windows off, the game",
       [](Arming& t) {
         t.ui.allWindowsBox.userClick();
         t.s.desktop.activate(t.game);
       },
       true},
      {"the game leaves the list", [](Arming& t) { t.mainWindow.targetList().assign({}); }, false},
      {"and comes back", [](Arming& t) { t.mainWindow.targetList().assign({"GAME.EXE"}); }, true},
      {"stopped", [](Arming& t) { t.ui.startButton.userClick(); }, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*this);
    EXPECT_EQ(s.input.mouseHookInstalled(), step.hooked);
    EXPECT_EQ(mainWindow.mappingStatus().hookInstalled, step.hooked);
  }
}

TEST_F(Arming, FailedHookInstallStillShowsStarted) {
  s.desktop.activate(game);
  s.input.failNextHookInstall = true;
  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "停止(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Green);
  EXPECT_TRUE(mainWindow.started());
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_TRUE(mainWindow.mappingStatus().hookFailed) << "the player can be told";
  // Asked again a couple of seconds later.
  s.clock.advance(2000);
  EXPECT_EQ(s.input.hookCount(), 1u);
  EXPECT_FALSE(mainWindow.mappingStatus().hookFailed);
}

TEST_F(Arming, AllWindowsBoxGreysTheTargetListWithItsButtons) {
  // Add and Delete act on the list: they go grey and come back with it.
  const auto listUsable = [this] {
    const bool usable = ui.targetListBox.enabled();
    EXPECT_EQ(ui.addTargetButton.enabled(), usable);
    EXPECT_EQ(ui.removeTargetButton.enabled(), usable);
    return usable;
  };
  EXPECT_TRUE(listUsable());
  ui.allWindowsBox.userClick();
  EXPECT_EQ(ui.allWindowsBox.value(), 1);
  EXPECT_FALSE(listUsable());
  ui.allWindowsBox.userClick();
  EXPECT_TRUE(listUsable());
  // Only a tick disables: a greyed box leaves the list usable.
  ui.allWindowsBox.setValue(2);
  ui.allWindowsBox.onClick();
  EXPECT_TRUE(listUsable());
  // The "*" after its caption is explained.
  EXPECT_EQ(ui.allWindowsBox.toolTip(),
            "*：勾选后不只在选定的游戏窗口中，而是在所有窗口中都有映射效果，下面的列表暂不起作用。");
}

TEST_F(Arming, DelayedActionFiresOnceWithTheActionOfThatMoment) {
  ui.delayBox.userClick();
  ui.delaySpin.setValue(200);
  BindRow(0, 'A', engine::ActionRightClick);
  s.desktop.activate(game);
  ui.startButton.userClick();
  s.input.mouse(platform::WM_LBUTTONDOWN_);
  s.input.mouse(platform::WM_LBUTTONUP_);
  BindRow(0, 'A', engine::ActionLeftClick);  // changed while pending
  s.input.clearLogs();
  s.clock.advance(199);
  EXPECT_TRUE(s.input.injected().empty());
  s.clock.advance(1);
  ASSERT_EQ(s.input.injected().size(), 2u);  // one left click: down, up
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>(platform::WM_LBUTTONDOWN_));
  EXPECT_FALSE(mainWindow.engine().clickPending(0));
  s.clock.advance(2000);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

TEST_F(Arming, ADelayBeingTypedNeverWaitsLongerThanTheFieldAllows) {
  ui.delayBox.userClick();
  ui.delaySpin.valueField.userGotFocus();
  ui.delaySpin.valueField.userEditedText("5000");
  EXPECT_EQ(mainWindow.engine().config().delay, 1000.0) << "the field's largest value until it is left";
  ui.delaySpin.valueField.userEditedText("2");
  EXPECT_EQ(mainWindow.engine().config().delay, 10.0);
}

TEST_F(Arming, AWaitingClickIsDroppedByStopAndBySwitchingAway) {
  // The player gets no click they did not make: not after Stop, not in
  // another window, not in the game brought back.
  const std::pair<const char*, std::function<void(Arming&)>> cases[] = {
      {"stop", [](Arming& t) { t.ui.startButton.userClick(); }},
      {"another window", [](Arming& t) { t.s.desktop.activate(t.notepad); }},
      {"another window and back",
       [](Arming& t) {
         t.s.desktop.activate(t.notepad);
         t.s.desktop.activate(t.game);
       }},
      {"unreported switch", [](Arming& t) { t.s.desktop.activateUnreported(t.notepad); }},
      {"the game's process ends",
       [](Arming& t) {
         t.s.desktop.closeWindow(t.game);
         t.s.desktop.endProcess(t.s.desktop.windowProcessId(t.game));
       }},
  };
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    if (mainWindow.started()) ui.startButton.userClick();
    if (!s.desktop.window(game)) {
      game = AddApp("C:\\Games\\game.exe", "Game");
    }
    ui.delayBox.setValue(1);
    ui.delayBox.onClick();
    ui.delaySpin.setValue(100);
    BindRow(0, 0, engine::ActionLeftClick);
    s.desktop.activate(game);
    ui.startButton.userClick();
    s.input.clearLogs();
    s.input.mouse(platform::WM_LBUTTONDOWN_);
    act(*this);
    s.clock.advance(1000);
    EXPECT_TRUE(s.input.injected().empty());
  }
}

}  // namespace
}  // namespace quorvane::testing

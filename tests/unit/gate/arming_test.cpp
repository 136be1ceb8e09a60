#include <gtest/gtest.h>

#include <string>

#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"

namespace quorvane::testing {
namespace {

constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Green = 0x0000FF00;

class Arming : public DesktopTest {};

TEST_F(Arming, StartButtonTogglesCaptionIndicatorHookAndFlag) {
  EXPECT_EQ(ui.runIndicator.backColor(), Red);

  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "停止(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_TRUE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 1u);

  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "开始(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Red);
  EXPECT_FALSE(frm.started());
  EXPECT_FALSE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// The caption is drawn from the run state and never read back as state.
TEST_F(Arming, DecidesOnTheRunStateNotOnTheCaption) {
  for (const char* caption : {"开始(&S)", "停止(&S)", "开始"}) {
    SCOPED_TRACE(caption);
    const bool before = frm.started();
    ui.startButton.setText(caption);
    ui.startButton.click();
    EXPECT_EQ(frm.started(), !before);
    EXPECT_EQ(ui.startButton.text(), frm.started() ? "停止(&S)" : "开始(&S)");
    EXPECT_EQ(ui.runIndicator.backColor(), frm.started() ? Green : Red);
  }
}

TEST_F(Arming, FailedHookInstallStillShowsStarted) {
  s.input.failNextHookInstall = true;
  ui.startButton.userClick();
  EXPECT_EQ(ui.startButton.text(), "停止(&S)");
  EXPECT_EQ(ui.runIndicator.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_FALSE(s.input.mouseHookInstalled());
  // Stop, then start again installs for real.
  ui.startButton.userClick();
  ui.startButton.userClick();
  EXPECT_EQ(s.input.hookCount(), 1u);
}

TEST_F(Arming, AllWindowsBoxGreysTheTargetList) {
  ui.allWindowsBox.userClick();
  EXPECT_EQ(ui.allWindowsBox.value(), 1);
  EXPECT_FALSE(ui.targetListBox.enabled());
  ui.allWindowsBox.userClick();
  EXPECT_TRUE(ui.targetListBox.enabled());
  // Only a tick disables: a greyed box leaves the list usable.
  ui.allWindowsBox.setValue(2);
  ui.allWindowsBox.onClick();
  EXPECT_TRUE(ui.targetListBox.enabled());
}

TEST_F(Arming, DelayedActionFiresOnceWithTheActionOfThatMoment) {
  const forms::Timer& timer = frm.delayTimers().timer(0);
  ui.delayBox.userClick();
  ui.delaySpin.setValue(200);
  BindRow(0, 'A', engine::ActionRightClick);
  ui.startButton.userClick();
  frm.engine().updateGate(true);
  s.input.mouse(platform::WM_LBUTTONDOWN_);
  s.input.mouse(platform::WM_LBUTTONUP_);
  BindRow(0, 'A', engine::ActionLeftClick);  // changed while pending
  s.input.clearLogs();
  s.clock.advance(199);
  EXPECT_TRUE(s.input.injected().empty());
  s.clock.advance(1);
  ASSERT_EQ(s.input.injected().size(), 2u);  // one left click: down, up
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>(platform::WM_LBUTTONDOWN_));
  EXPECT_FALSE(timer.enabled());
  s.clock.advance(2000);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

TEST_F(Arming, StopDoesNotCancelAPendingDelayedAction) {
  ui.delayBox.userClick();
  ui.delaySpin.setValue(100);
  BindRow(0, 0, engine::ActionLeftClick);
  ui.startButton.userClick();
  frm.engine().updateGate(true);
  s.input.mouse(platform::WM_LBUTTONDOWN_);
  ui.startButton.userClick();
  s.clock.advance(100);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing

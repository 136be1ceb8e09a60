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
  EXPECT_EQ(frm.runIndicator.backColor(), Red);

  frm.startButton.userClick();
  EXPECT_EQ(frm.startButton.text(), "停止(&S)");
  EXPECT_EQ(frm.runIndicator.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_TRUE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 1u);

  frm.startButton.userClick();
  EXPECT_EQ(frm.startButton.text(), "开始(&S)");
  EXPECT_EQ(frm.runIndicator.backColor(), Red);
  EXPECT_FALSE(frm.started());
  EXPECT_FALSE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// The caption is drawn from the run state and never read back as state.
TEST_F(Arming, DecidesOnTheRunStateNotOnTheCaption) {
  for (const char* caption : {"开始(&S)", "停止(&S)", "开始"}) {
    SCOPED_TRACE(caption);
    const bool before = frm.started();
    frm.startButton.setText(caption);
    frm.StartStopClicked();
    EXPECT_EQ(frm.started(), !before);
    EXPECT_EQ(frm.startButton.text(), frm.started() ? "停止(&S)" : "开始(&S)");
    EXPECT_EQ(frm.runIndicator.backColor(), frm.started() ? Green : Red);
  }
}

TEST_F(Arming, FailedHookInstallStillShowsStarted) {
  s.input.failNextHookInstall = true;
  frm.startButton.userClick();
  EXPECT_EQ(frm.startButton.text(), "停止(&S)");
  EXPECT_EQ(frm.runIndicator.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_FALSE(s.input.mouseHookInstalled());
  // Stop, then start again installs for real.
  frm.startButton.userClick();
  frm.startButton.userClick();
  EXPECT_EQ(s.input.hookCount(), 1u);
}

TEST_F(Arming, AllWindowsBoxGreysTheTargetList) {
  frm.allWindowsBox.userClick();
  EXPECT_EQ(frm.allWindowsBox.value(), 1);
  EXPECT_FALSE(frm.targetListBox.enabled());
  frm.allWindowsBox.userClick();
  EXPECT_TRUE(frm.targetListBox.enabled());
  // Only a tick disables: a greyed box leaves the list usable.
  frm.allWindowsBox.setValue(2);
  frm.AllWindowsClicked();
  EXPECT_TRUE(frm.targetListBox.enabled());
}

TEST_F(Arming, DelayedActionFiresOnceWithTheActionOfThatMoment) {
  const forms::Timer& timer = frm.delayTimers().timer(0);
  frm.delayBox.userClick();
  frm.delaySpin.setValue(200);
  BindRow(0, 'A', engine::ActionRightClick);
  frm.startButton.userClick();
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
  frm.delayBox.userClick();
  frm.delaySpin.setValue(100);
  BindRow(0, 0, engine::ActionLeftClick);
  frm.startButton.userClick();
  frm.engine().updateGate(true);
  s.input.mouse(platform::WM_LBUTTONDOWN_);
  frm.startButton.userClick();
  s.clock.advance(100);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing

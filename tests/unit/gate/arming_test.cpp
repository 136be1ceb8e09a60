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
  EXPECT_EQ(frm.PicDimMou.backColor(), Red);

  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "停止(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_TRUE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 1u);

  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "开始(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Red);
  EXPECT_FALSE(frm.started());
  EXPECT_FALSE(frm.engine().started());
  EXPECT_EQ(s.input.hookCount(), 0u);
}

// The caption is drawn from the run state and never read back as state.
TEST_F(Arming, DecidesOnTheRunStateNotOnTheCaption) {
  for (const char* caption : {"开始(&S)", "停止(&S)", "开始"}) {
    SCOPED_TRACE(caption);
    const bool before = frm.started();
    frm.cmdStart.setText(caption);
    frm.cmdStart_Click();
    EXPECT_EQ(frm.started(), !before);
    EXPECT_EQ(frm.cmdStart.text(), frm.started() ? "停止(&S)" : "开始(&S)");
    EXPECT_EQ(frm.PicDimMou.backColor(), frm.started() ? Green : Red);
  }
}

TEST_F(Arming, FailedHookInstallStillShowsStarted) {
  s.input.failNextHookInstall = true;
  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "停止(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Green);
  EXPECT_TRUE(frm.started());
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_FALSE(s.input.mouseHookInstalled());
  // Stop, then start again installs for real.
  frm.cmdStart.userClick();
  frm.cmdStart.userClick();
  EXPECT_EQ(s.input.hookCount(), 1u);
}

TEST_F(Arming, AllWindowsBoxGreysTheTargetList) {
  frm.chkAllWindHook.userClick();
  EXPECT_EQ(frm.chkAllWindHook.value(), 1);
  EXPECT_FALSE(frm.lstWindows.enabled());
  frm.chkAllWindHook.userClick();
  EXPECT_TRUE(frm.lstWindows.enabled());
  // Only a tick disables: a greyed box leaves the list usable.
  frm.chkAllWindHook.setValue(2);
  frm.chkAllWindHook_Click();
  EXPECT_TRUE(frm.lstWindows.enabled());
}

TEST_F(Arming, DelayedActionFiresOnceWithTheActionOfThatMoment) {
  const forms::Timer& timer = frm.delayTimers().timer(0);
  frm.chkWaitTime.userClick();
  frm.svWaitTime.setValue(200);
  BindRow(0, 'A', engine::ActionRightClick);
  frm.cmdStart.userClick();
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
  frm.chkWaitTime.userClick();
  frm.svWaitTime.setValue(100);
  BindRow(0, 0, engine::ActionLeftClick);
  frm.cmdStart.userClick();
  frm.engine().updateGate(true);
  s.input.mouse(platform::WM_LBUTTONDOWN_);
  frm.cmdStart.userClick();
  s.clock.advance(100);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing

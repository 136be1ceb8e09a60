#include <gtest/gtest.h>

#include <string>

#include "engine/mLowLevelMouHook.h"
#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"

namespace quorvane::testing {
namespace {

namespace engine = mLowLevelMouHook;

constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Green = 0x0000FF00;

class Arming : public DesktopTest {};

TEST_F(Arming, StartButtonTogglesCaptionIndicatorHookAndFlag) {
  EXPECT_EQ(frm.PicDimMou.backColor(), Red);

  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "停止(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Green);
  EXPECT_TRUE(engine::IsStarted);
  EXPECT_EQ(s.input.hookCount(), 1u);

  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "开始(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Red);
  EXPECT_FALSE(engine::IsStarted);
  EXPECT_EQ(s.input.hookCount(), 0u);
}

TEST_F(Arming, DecidesOnTheCaptionNotOnTheFlag) {
  const struct {
    const char* name;
    const char* caption;
    bool flagBefore;
    bool startedAfter;
  } cases[] = {
      {"stopped caption, flag set", "开始(&S)", true, true},
      {"started caption, flag clear", "停止(&S)", false, false},
      {"any other caption counts as started", "开始", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frm.cmdStart.setText(c.caption);
    engine::IsStarted = c.flagBefore;
    frm.cmdStart_Click();
    EXPECT_EQ(engine::IsStarted, c.startedAfter);
    EXPECT_EQ(frm.cmdStart.text(), c.startedAfter ? "停止(&S)" : "开始(&S)");
    EXPECT_EQ(frm.PicDimMou.backColor(), c.startedAfter ? Green : Red);
  }
}

TEST_F(Arming, FailedHookInstallStillShowsStarted) {
  s.input.failNextHookInstall = true;
  frm.cmdStart.userClick();
  EXPECT_EQ(frm.cmdStart.text(), "停止(&S)");
  EXPECT_EQ(frm.PicDimMou.backColor(), Green);
  EXPECT_TRUE(engine::IsStarted);
  EXPECT_EQ(s.input.hookCount(), 0u);
  EXPECT_EQ(engine::HookHandle, 0);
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
  forms::Timer& timer = *frm.TimerDelay[0];
  engine::RowMouseAction[0] = engine::ActionRightClick;
  timer.setInterval(200);
  timer.setEnabled(true);
  engine::RowMouseAction[0] = engine::ActionLeftClick;  // changed while pending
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
  frm.cmdStart.userClick();
  engine::RowMouseAction[0] = engine::ActionLeftClick;
  frm.TimerDelay[0]->setInterval(100);
  frm.TimerDelay[0]->setEnabled(true);
  frm.cmdStart.userClick();
  s.clock.advance(100);
  EXPECT_EQ(s.input.injected().size(), 2u);
}

}  // namespace
}  // namespace quorvane::testing

#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using platform::IDNO_;
using platform::IDYES_;

constexpr const char* Instructions =
    "请在点\"确定\"后, 五秒内按下鼠标(侧面)扩展按键, 软件会自动记录!\r\n\r\n"
    "注: 鼠标扩展键不包含\"DPI调节按键\"和\"罗技软件呼出键\"等特定功能键.";

class LearningTest : public MainWindowTest {
 protected:
  std::string Caption(int k) const { return frm->cmdCustom[k]->text(); }
  void Learn(int k, std::uint32_t message, std::int32_t data) {
    frm->cmdCustom[k]->userClick();
    s.input.mouse(message, data);
  }
};

TEST_F(LearningTest, FirstClickShowsTheInstructionsThenCountsDown) {
  StartMapping();
  FocusRecorder focus;
  frm->WebLink.attachPeer(&focus);
  frm->cmdCustom[1]->userClick();
  frm->WebLink.attachPeer(nullptr);

  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, Instructions);
  EXPECT_EQ(s.shell.messageBoxes[0].title, "提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_OK_ | platform::MB_ICONINFORMATION_);
  EXPECT_EQ(focus.focused, std::vector<const forms::Control*>{&frm->WebLink});
  EXPECT_TRUE(hook::IsLearning);
  EXPECT_TRUE(hook::TargetActive);
  EXPECT_EQ(hook::LearnSlot, 1);

  std::vector<std::string> captions{Caption(1)};
  for (int second = 1; second <= 6; ++second) {
    s.clock.advance(1000);
    captions.push_back(Caption(1));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"等待:0", "等待:1", "等待:2", "等待:3", "等待:4", "等待:5", "扩展键2"}));
  EXPECT_FALSE(hook::IsLearning);
  EXPECT_FALSE(frm->TimerCustom.enabled());
  EXPECT_EQ(hook::ExtKeyMessage[1], 0);
}

TEST_F(LearningTest, CaptureEndsLearningAtOnceAndTheSlotFiresItsRow) {
  StartMapping();
  hook::RowKeyCode[6] = 'B';
  Learn(1, platform::WM_XBUTTONDOWN_, 65536);

  EXPECT_EQ(Caption(1), "0x10000");
  EXPECT_FALSE(hook::IsLearning);
  EXPECT_EQ(hook::ExtKeyMessage[1], 523);
  EXPECT_EQ(hook::ExtKeyButton[1], 65536);
  ASSERT_FALSE(s.input.applications().empty());
  EXPECT_EQ(s.input.applications().back().message, 523u) << "the captured press itself reaches the applications";
  EXPECT_TRUE(s.input.injected().empty()) << "nothing fires while learning";

  EXPECT_TRUE(s.input.mouse(platform::WM_XBUTTONUP_, 65536)) << "the release after a captured press passes";
  s.input.clearLogs();
  hook::TargetActive = true;
  EXPECT_FALSE(s.input.mouse(platform::WM_XBUTTONDOWN_, 65536));
  ASSERT_EQ(s.input.injected().size(), 2u);
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('B'));
}

TEST_F(LearningTest, CapturedPairsAndTheirCaptions) {
  struct Case {
    const char* name;
    std::uint32_t message;
    std::int32_t data;
    std::int32_t expectedButton;
    const char* caption;
  };
  const Case cases[] = {
      {"first side button", 523, 65536, 65536, "0x10000"},
      {"second side button", 523, 131072, 131072, "0x20000"},
      {"tilt right keeps its value", 526, 7864320, 7864320, "0x780000"},
      {"tilt left leaves the value 0", 526, -7864320, 0, "0x20E"},
      {"message without data", 523, 0, 0, "0x20B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hook::IsLearning = false;
    frm->TimerCustom.setEnabled(false);
    hook::ExtKeyMessage = {};
    hook::ExtKeyButton = {};
    s.shell.answers = {IDYES_};
    StartMapping();
    Learn(2, c.message, c.data);
    EXPECT_EQ(hook::ExtKeyMessage[2], static_cast<std::int32_t>(c.message));
    EXPECT_EQ(hook::ExtKeyButton[2], c.expectedButton);
    EXPECT_EQ(Caption(2), c.caption);
  }
}

TEST_F(LearningTest, MovesButtonsAndTheVerticalWheelAreNeverCaptured) {
  StartMapping();
  frm->cmdCustom[0]->userClick();
  for (std::uint32_t m : {512u, 513u, 514u, 516u, 517u, 519u, 520u, 522u})
    s.input.mouse(m, m == 522 ? 7864320 : 0);
  EXPECT_TRUE(hook::IsLearning);
  EXPECT_EQ(hook::ExtKeyMessage[0], 0);
  EXPECT_EQ(Caption(0), "等待:0");
}

TEST_F(LearningTest, OtherSlotsAreHeldAsideAndComeBack) {
  StartMapping();
  hook::ExtKeyMessage[0] = 523;
  hook::ExtKeyButton[0] = 65536;
  hook::ExtKeyMessage[3] = 526;
  frm->cmdCustom[2]->userClick();
  EXPECT_EQ(hook::ExtKeyMessage, hook::EngineArray{}) << "no slot holds a message while learning";
  EXPECT_EQ(hook::ExtKeyMessageSaved[0], 523);
  EXPECT_EQ(hook::ExtKeyButtonSaved[0], 65536);

  // A side button slot 0 already holds is captured again into slot 2.
  s.input.mouse(523, 65536);
  EXPECT_EQ(hook::ExtKeyMessage[0], 523);
  EXPECT_EQ(hook::ExtKeyButton[0], 65536);
  EXPECT_EQ(hook::ExtKeyMessage[3], 526);
  EXPECT_EQ(hook::ExtKeyMessage[2], 523);
  EXPECT_EQ(hook::ExtKeyButton[2], 65536);
  EXPECT_EQ(hook::ExtKeyMessageSaved, hook::EngineArray{});
  EXPECT_EQ(hook::ExtKeyButtonSaved, hook::EngineArray{});

  // In dispatch the lower slot wins.
  hook::RowKeyCode[5] = 'A';
  hook::RowKeyCode[7] = 'C';
  s.input.clearLogs();
  s.input.mouse(523, 65536);
  ASSERT_FALSE(s.input.injected().empty());
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('A'));
}

TEST_F(LearningTest, SecondButtonWhileLearningIsIgnored) {
  StartMapping();
  frm->cmdCustom[0]->userClick();
  frm->cmdCustom[3]->userClick();
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(hook::LearnSlot, 0);
  EXPECT_EQ(Caption(3), "扩展键4");
}

TEST_F(LearningTest, RelearningAsksFirst) {
  StartMapping();
  Learn(1, 523, 131072);
  s.shell.messageBoxes.clear();

  s.shell.answers = {IDNO_};
  frm->cmdCustom[1]->userClick();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "您已经设置过扩展键了, 是否要清除它再重新设置?");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
  EXPECT_FALSE(hook::IsLearning) << "No changes nothing";
  EXPECT_EQ(hook::ExtKeyButton[1], 131072);
  EXPECT_EQ(Caption(1), "0x20000");

  s.shell.messageBoxes.clear();
  s.shell.answers = {IDYES_};
  frm->cmdCustom[1]->userClick();
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u) << "Yes starts at once, without the instructions";
  EXPECT_TRUE(hook::IsLearning);
  EXPECT_EQ(hook::ExtKeyMessage[1], 0);
  EXPECT_EQ(hook::ExtKeyButton[1], 0);
}

TEST_F(LearningTest, NothingIsCapturedWhileTheMappingIsStopped) {
  frm->cmdCustom[0]->userClick();
  s.input.mouse(523, 65536);
  EXPECT_TRUE(hook::IsLearning);
  s.clock.advance(6000);
  EXPECT_EQ(Caption(0), "扩展键1");
  EXPECT_EQ(hook::ExtKeyMessage[0], 0);
  EXPECT_FALSE(hook::IsLearning);
}

TEST_F(LearningTest, BoundButtonsStillFireOverAnyWindowWhileLearning) {
  StartMapping();
  hook::RowKeyCode[1] = 'Q';
  frm->cmdCustom[0]->userClick();
  EXPECT_FALSE(s.input.mouse(platform::WM_RBUTTONDOWN_));
  ASSERT_EQ(s.input.injected().size(), 2u);
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('Q'));
}

}  // namespace
}  // namespace quorvane::testing

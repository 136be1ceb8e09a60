#include <gtest/gtest.h>

#include <functional>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using platform::IDNO_;
using platform::IDYES_;

constexpr const char* Instructions =
    "关闭本提示后，请在五秒内按下鼠标（侧面）扩展按键，软件会自动记录！\r\n\r\n"
    "注：鼠标扩展键不包含“DPI调节按键”和“罗技软件呼出键”等特定功能键。";

class LearningTest : public MainWindowTest {
 protected:
  std::string Caption(int k) const { return ui->sideKeyButtons[static_cast<std::size_t>(k)]->text(); }
  engine::LearningState Learning() { return mainWindow->engine().learning(); }
  engine::SideKey Slot(int k) { return mainWindow->engine().sideKeys()[static_cast<std::size_t>(k)]; }
  void SetSlot(int k, std::int32_t message, std::int32_t button) {
    engine::SideKeys keys = mainWindow->engine().sideKeys();
    keys[static_cast<std::size_t>(k)] = {message, button};
    mainWindow->engine().setSideKeys(keys);
  }
  void Learn(int k, std::uint32_t message, std::int32_t data) {
    ui->sideKeyButtons[static_cast<std::size_t>(k)]->userClick();
    s.input.mouse(message, data);
  }
};

TEST_F(LearningTest, FirstClickShowsTheInstructionsThenCountsDown) {
  StartMapping();
  FocusRecorder focus;
  ui->updateLink.attachPeer(&focus);
  ui->sideKeyButtons[1]->userClick();
  ui->updateLink.attachPeer(nullptr);

  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, Instructions);
  EXPECT_EQ(s.shell.messageBoxes[0].title, "提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_OK_ | platform::MB_ICONINFORMATION_);
  EXPECT_EQ(focus.focused, std::vector<const forms::Control*>{&ui->updateLink});
  EXPECT_TRUE(Learning().active);
  EXPECT_TRUE(mainWindow->engine().gateOpen());
  EXPECT_EQ(Learning().slot, 1);

  std::vector<std::string> captions{Caption(1)};
  for (int second = 1; second <= 6; ++second) {
    s.clock.advance(1000);
    captions.push_back(Caption(1));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"等待:6", "等待:5", "等待:4", "等待:3", "等待:2", "等待:1", "扩展键2"}))
      << "the seconds left until learning ends";
  EXPECT_FALSE(Learning().active);
  EXPECT_FALSE(mainWindow->mappingStatus().learning.active);
  EXPECT_EQ(Slot(1).message, 0);
}

TEST_F(LearningTest, CaptureEndsLearningAtOnceAndTheSlotFiresItsRow) {
  StartMapping();
  BindRow(6, 'B', 0);
  Learn(1, platform::WM_XBUTTONDOWN_, 65536);

  EXPECT_EQ(Caption(1), "侧键1（后退）");
  EXPECT_FALSE(Learning().active);
  EXPECT_EQ(Slot(1).message, 523);
  EXPECT_EQ(Slot(1).button, 65536);
  ASSERT_FALSE(s.input.applications().empty());
  EXPECT_EQ(s.input.applications().back().message, 523u) << "the captured press itself reaches the applications";
  EXPECT_TRUE(s.input.injected().empty()) << "nothing fires while learning";

  EXPECT_TRUE(s.input.mouse(platform::WM_XBUTTONUP_, 65536)) << "the release after a captured press passes";
  s.input.clearLogs();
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
      {"first side button", 523, 65536, 65536, "侧键1（后退）"},
      {"second side button", 523, 131072, 131072, "侧键2（前进）"},
      {"a third side button", 523, 3 << 16, 3 << 16, "侧键3"},
      {"tilt right keeps its value", 526, 7864320, 7864320, "0x780000"},
      {"tilt left leaves the value 0", 526, -7864320, 0, "0x20E"},
      {"message without data", 523, 0, 0, "0x20B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mainWindow->engine().endLearning();
    mainWindow->engine().setSideKeys({});
    s.shell.answers = {IDYES_};
    StartMapping();
    Learn(2, c.message, c.data);
    EXPECT_EQ(Slot(2).message, static_cast<std::int32_t>(c.message));
    EXPECT_EQ(Slot(2).button, c.expectedButton);
    EXPECT_EQ(Caption(2), c.caption);
  }
}

TEST_F(LearningTest, MovesButtonsAndTheVerticalWheelAreNeverCaptured) {
  StartMapping();
  ui->sideKeyButtons[0]->userClick();
  for (std::uint32_t m : {512u, 513u, 514u, 516u, 517u, 519u, 520u, 522u}) s.input.mouse(m, m == 522 ? 7864320 : 0);
  EXPECT_TRUE(Learning().active);
  EXPECT_EQ(Slot(0).message, 0);
  EXPECT_EQ(Caption(0), "等待:6");
}

TEST_F(LearningTest, OtherSlotsAreHeldAsideAndComeBack) {
  StartMapping();
  SetSlot(0, 523, 65536);
  SetSlot(3, 526, 0);
  ui->sideKeyButtons[2]->userClick();
  EXPECT_EQ(mainWindow->engine().sideKeys(), engine::SideKeys{}) << "no slot holds a message while learning";

  // A side button slot 0 already holds is captured again into slot 2.
  s.input.mouse(523, 65536);
  EXPECT_EQ(Slot(0), (engine::SideKey{523, 65536}));
  EXPECT_EQ(Slot(3), (engine::SideKey{526, 0}));
  EXPECT_EQ(Slot(2), (engine::SideKey{523, 65536}));

  // In dispatch the lower slot wins.
  BindRow(5, 'A', 0);
  BindRow(7, 'C', 0);
  s.input.clearLogs();
  s.input.mouse(523, 65536);
  ASSERT_FALSE(s.input.injected().empty());
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('A'));
}

TEST_F(LearningTest, SecondButtonWhileLearningIsIgnored) {
  StartMapping();
  ui->sideKeyButtons[0]->userClick();
  ui->sideKeyButtons[3]->userClick();
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(Learning().slot, 0);
  EXPECT_EQ(Caption(3), "扩展键4");
}

TEST_F(LearningTest, RelearningAsksFirst) {
  StartMapping();
  Learn(1, 523, 131072);
  s.shell.messageBoxes.clear();

  s.shell.answers = {IDNO_};
  ui->sideKeyButtons[1]->userClick();
  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, "您已经设置过扩展键了，是否要清除它再重新设置？");
  EXPECT_EQ(s.shell.messageBoxes[0].style, platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
  EXPECT_FALSE(Learning().active) << "No changes nothing";
  EXPECT_EQ(Slot(1).button, 131072);
  EXPECT_EQ(Caption(1), "侧键2（前进）");

  s.shell.messageBoxes.clear();
  s.shell.answers = {IDYES_};
  ui->sideKeyButtons[1]->userClick();
  EXPECT_EQ(s.shell.messageBoxes.size(), 1u) << "Yes starts at once, without the instructions";
  EXPECT_TRUE(Learning().active);
  EXPECT_EQ(Slot(1), engine::SideKey{});
}

TEST_F(LearningTest, LearningWorksWithTheMappingStopped) {
  // The hook is put in for learning alone, and taken out again after.
  ASSERT_FALSE(mainWindow->started());
  EXPECT_FALSE(s.input.mouseHookInstalled());
  ui->sideKeyButtons[0]->userClick();
  EXPECT_TRUE(s.input.mouseHookInstalled());
  EXPECT_TRUE(s.input.mouse(523, 65536)) << "the captured press reaches the window in front";
  EXPECT_FALSE(Learning().active);
  EXPECT_EQ(Caption(0), "侧键1（后退）");
  EXPECT_EQ(Slot(0), (engine::SideKey{523, 65536}));
  EXPECT_TRUE(s.input.mouse(524, 65536));
  EXPECT_FALSE(s.input.mouseHookInstalled());
  EXPECT_TRUE(s.input.injected().empty());
}

TEST_F(LearningTest, BoundButtonsStillFireOverAnyWindowWhileLearning) {
  StartMapping();
  BindRow(1, 'Q', 0);
  ui->sideKeyButtons[0]->userClick();
  EXPECT_FALSE(s.input.mouse(platform::WM_RBUTTONDOWN_));
  ASSERT_EQ(s.input.injected().size(), 2u);
  EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('Q'));
}

TEST_F(LearningTest, ALearnedSideButtonShowsTheLongestNameThatFits) {
  const struct {
    const char* name;
    std::function<int(const platform::Caption&)> spare;
    const char* caption;
    const char* tip;  // the name, with the code when the caption does not show it
  } cases[] = {
      {"the name fits", [](const platform::Caption&) { return 2; }, "侧键1（后退）", "鼠标侧键1（后退） [0x10000]"},
      {"only the short name fits", [](const platform::Caption& c) { return c.text == "侧键1（后退）" ? -4 : 2; },
       "后退", "鼠标侧键1（后退） [0x10000]"},
      {"nothing fits: the code", [](const platform::Caption&) { return -1; }, "0x10000", "鼠标侧键1（后退）"},
  };
  StartMapping();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.forms.captionSpare = [&c](const platform::Caption& caption, const forms::Font&) { return c.spare(caption); };
    mainWindow->engine().setSideKeys({});
    Learn(0, platform::WM_XBUTTONDOWN_, 65536);
    EXPECT_EQ(Caption(0), c.caption);
    EXPECT_EQ(ui->sideKeyButtons[0]->toolTip(), c.tip);
  }
}

// Holding a side button while answering the prompt and letting go during the
// countdown must not teach the slot the release: that slot would swallow
// every release and leave the button stuck down system-wide.
TEST_F(LearningTest, AReleaseIsNeverLearnedAndTheNextPressIs) {
  StartMapping();
  ui->sideKeyButtons[0]->userClick();
  EXPECT_TRUE(s.input.mouse(platform::WM_XBUTTONUP_, 65536)) << "the release passes";
  EXPECT_TRUE(Learning().active) << "and learning keeps waiting";
  EXPECT_EQ(Caption(0), "等待:6");
  s.input.mouse(platform::WM_XBUTTONDOWN_, 65536);
  EXPECT_EQ(Slot(0), (engine::SideKey{523, 65536}));
  EXPECT_EQ(Caption(0), "侧键1（后退）");
}

}  // namespace
}  // namespace quorvane::testing

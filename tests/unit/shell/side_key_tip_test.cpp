// The side-key buttons name a side button in their caption (as long a name
// as fits) and every input in the tool tip, in the window's language; the
// tip keeps the numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "ui_text/side_key_tip.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

using ui_text::Language;

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";

TEST(SideKeyToolTip, NamesEachInputAsThePlayerKnowsIt) {
  struct Case {
    std::int32_t message, button;
    const char* chinese;
    const char* english;
  };
  const Case cases[] = {
      {0, 0, "自定义鼠标侧边扩展按键", "Learn one of the mouse's side buttons"},
      {523, 0x10000, "鼠标侧键1（后退）", "Side button 1 (Back)"},
      {523, 0x20000, "鼠标侧键2（前进）", "Side button 2 (Forward)"},
      {523, 0x30000, "鼠标侧键3", "Side button 3"},
      {526, 7864320, "滚轮向右倾斜", "Wheel tilted right"},
      {526, 0, "滚轮向左倾斜", "Wheel tilted left"},
      // Data the side buttons never carry, or none: the numbers themselves.
      {523, 0x10001, "鼠标输入 0x20B, 0x10001", "Mouse input 0x20B, 0x10001"},
      {523, 0, "鼠标输入 0x20B", "Mouse input 0x20B"},
      {525, 0x10000, "鼠标输入 0x20D, 0x10000", "Mouse input 0x20D, 0x10000"},
      {1000, -1, "鼠标输入 0x3E8, 0xFFFFFFFF", "Mouse input 0x3E8, 0xFFFFFFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.button));
    EXPECT_EQ(ui_text::SideKeyToolTip(Language::Chinese, c.message, c.button), c.chinese);
    EXPECT_EQ(ui_text::SideKeyToolTip(Language::English, c.message, c.button), c.english);
  }
}

TEST(SideKeyCaptions, NameSideButtonsLongestFirstAndNothingElse) {
  using Names = std::vector<std::string>;
  struct Case {
    std::int32_t message, button;
    Names chinese;
    Names english;
  };
  const Case cases[] = {
      {523, 0x10000, {"侧键1（后退）", "后退"}, {"Side 1 (Back)", "Back"}},
      {523, 0x20000, {"侧键2（前进）", "前进"}, {"Side 2 (Forward)", "Forward"}},
      {523, 0x40000, {"侧键4"}, {"Side 4"}},
      // The caption shows these by their numbers.
      {526, 7864320, {}, {}},
      {523, 0x10001, {}, {}},
      {523, 0, {}, {}},
      {0, 0x10000, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.button));
    EXPECT_EQ(ui_text::SideKeyCaptions(Language::Chinese, c.message, c.button), c.chinese);
    EXPECT_EQ(ui_text::SideKeyCaptions(Language::English, c.message, c.button), c.english);
  }
}

class SideKeyTips : public MainWindowTest {
 protected:
  const forms::Button& Button(int k) const { return *ui->sideKeyButtons[static_cast<std::size_t>(k)]; }
};

TEST_F(SideKeyTips, ALearnedButtonIsNamedInItsCaptionAndItsTipKeepsTheCode) {
  ASSERT_TRUE(mainWindow->Start());
  StartMapping();
  ui->sideKeyButtons[0]->userClick();
  s.input.mouse(platform::WM_XBUTTONDOWN_, 0x10000);
  EXPECT_EQ(Button(0).text(), "侧键1（后退）");
  EXPECT_EQ(Button(0).toolTip(), "鼠标侧键1（后退） [0x10000]");
  EXPECT_EQ(Button(1).toolTip(), "自定义鼠标侧边扩展按键") << "a free slot says what its button does";

  mainWindow->setLanguage(Language::English);
  EXPECT_EQ(Button(0).text(), "Side 1 (Back)");
  EXPECT_EQ(Button(0).toolTip(), "Side button 1 (Back) [0x10000]");
  EXPECT_EQ(Button(1).toolTip(), "Learn one of the mouse's side buttons");
}

TEST_F(SideKeyTips, SlotsLoadedFromTheSettingsAreNamed) {
  s.profile.setFile(IniFile, "[Quorvane]\r\nCustomMKA2=523\r\nCustomMKB2=131072\r\nCustomMKA3=526\r\n");
  ASSERT_TRUE(mainWindow->Start());
  EXPECT_EQ(Button(2).text(), "侧键2（前进）");
  EXPECT_EQ(Button(2).toolTip(), "鼠标侧键2（前进） [0x20000]");
  EXPECT_EQ(Button(3).toolTip(), "滚轮向左倾斜");
  EXPECT_EQ(Button(0).toolTip(), "自定义鼠标侧边扩展按键");
}

}  // namespace
}  // namespace quorvane::testing

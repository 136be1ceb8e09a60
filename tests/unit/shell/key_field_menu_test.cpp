// The key field's menu beyond the keypad and clearing: the modifiers a row
// adds to its key and the way it presses, what the field then shows, and
// what the engine is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/main_window_fixture.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

using engine::PressMode;
using forms::MenuItem;
using Words = std::vector<std::string>;

constexpr platform::WindowId MainWindowId = 0x4242;
constexpr std::uint32_t KeyUp = 2;  // KEYEVENTF_KEYUP
constexpr std::uint32_t TapColour = 0x8000000F;
constexpr std::uint32_t HoldColour = 0x00FFE2C8;
constexpr std::uint32_t RepeatColour = 0x00B8E0FF;

class KeyFieldMenu : public MainWindowTest {
 public:
  KeyFieldMenu() {
    s.desktop.setWindowId(MainWindowId, {});
    mainWindow->setWindowId(MainWindowId);
  }

  forms::TextBox& field(int row) { return *ui->keyFields[static_cast<std::size_t>(row)]; }
  MenuItem& modifier(int m) { return *ui->modifierItems[static_cast<std::size_t>(m)]; }
  MenuItem& mode(PressMode m) { return *ui->modeItems[static_cast<std::size_t>(m)]; }

  // Right-clicks the row's field and chooses the item from the menu.
  void Choose(int row, MenuItem& item) {
    s.shell.chooseFromMenu = [&item](MenuItem&) { item.click(); };
    field(row).userMouseDown(2, 0, 10, 10);
    s.shell.chooseFromMenu = nullptr;
  }
  // Right-clicks the row's field and leaves the menu without a choice.
  void Open(int row) { field(row).userMouseDown(2, 0, 10, 10); }

  const engine::EngineConfig Config() const { return mainWindow->engine().config(); }

  // The keys the program sent, as "down 162" and "up 81".
  Words SentKeys() const {
    Words keys;
    for (const sim::InputEvent& e : s.input.injected())
      if (e.kind == sim::InputEvent::Kind::Key)
        keys.push_back(std::string((e.flags & KeyUp) ? "up " : "down ") + std::to_string(e.message));
    return keys;
  }
};

TEST_F(KeyFieldMenu, ModifiersAreAddedToTheKeyAndShownBeforeIt) {
  const struct {
    const char* name;
    int key;  // typed first; 0 leaves the field empty
    std::vector<int> chosen;
    const char* shown;
    std::uint8_t mods;
  } cases[] = {
      {"Ctrl", 'Q', {0}, "Ctrl+Q", engine::ModCtrl},
      {"two, in the order they go down", 'Q', {1, 0}, "Ctrl+Shift+Q", engine::ModCtrl | engine::ModShift},
      {"all four", 'Q', {3, 2, 1, 0}, "Ctrl+Shift+Alt+Win+Q", engine::AllMods},
      {"chosen again it goes", 'Q', {0, 2, 0}, "Alt+Q", engine::ModAlt},
      {"the key itself a modifier is named once", 17, {0, 1}, "Shift+Ctrl", engine::ModCtrl | engine::ModShift},
      {"a keypad key", 103, {3}, "Win+Num7", engine::ModWin},
      {"a key without a name", 226, {0}, "Ctrl+Err", engine::ModCtrl},
      {"no key yet", 0, {1}, "Shift+", engine::ModShift},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field(1).userKeyDown(8, 0);
    if (c.key) field(1).userKeyDown(c.key, 0);
    for (int m : c.chosen) Choose(1, modifier(m));
    EXPECT_EQ(field(1).text(), c.shown);
    EXPECT_EQ(Config().rows[1].mods, c.mods);
    EXPECT_EQ(Config().rows[1].key.code, c.key) << "the key itself is unchanged";
    EXPECT_EQ(Config().rows[0].mods, 0) << "no other row";
  }
}

TEST_F(KeyFieldMenu, TypingBindsTheKeyAloneAndKeepsTheRowsModifiers) {
  // A typed Ctrl binds Ctrl, whatever the shift state says.
  field(2).userKeyDown(17, 2);
  EXPECT_EQ(field(2).text(), "Ctrl");
  EXPECT_EQ(Config().rows[2].key.code, 17);
  EXPECT_EQ(Config().rows[2].mods, 0);
  field(2).userKeyDown('Q', 2);
  EXPECT_EQ(field(2).text(), "Q");
  EXPECT_EQ(Config().rows[2].mods, 0) << "Ctrl held while typing adds nothing";
  // The modifiers belong to the row: a key typed later takes them over.
  Choose(2, modifier(0));
  field(2).userKeyDown('E', 0);
  EXPECT_EQ(field(2).text(), "Ctrl+E");
  Choose(2, *ui->numPadItems[4]);
  EXPECT_EQ(field(2).text(), "Ctrl+Num4");
  EXPECT_EQ(Config().rows[2].key.code, 100);
}

TEST_F(KeyFieldMenu, BackspaceAndClearEmptyTheWholeField) {
  MenuItem* clear = ui->clearKeyItem;
  const struct {
    const char* name;
    std::function<void(KeyFieldMenu&)> empty;
  } ways[] = {
      {"Backspace", [](KeyFieldMenu& t) { t.field(6).userKeyDown(8, 0); }},
      {"Clear this field", [clear](KeyFieldMenu& t) { t.Choose(6, *clear); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    field(6).userKeyDown('Q', 0);
    Choose(6, modifier(1));
    Choose(6, mode(PressMode::Hold));
    ASSERT_EQ(field(6).text(), "Shift+Q");
    w.empty(*this);
    EXPECT_EQ(field(6).text(), "");
    EXPECT_EQ(Config().rows[6].key.code, 0);
    EXPECT_EQ(Config().rows[6].mods, 0);
    EXPECT_EQ(Config().rows[6].mode, PressMode::Hold) << "how the row presses is not the field's text";
    Choose(6, mode(PressMode::Tap));
  }
}

TEST_F(KeyFieldMenu, TheModeIsChosenPerRowAndSeenAtAGlance) {
  const struct {
    PressMode mode;
    std::uint32_t colour;
    ui_text::Text tip;
  } cases[] = {
      {PressMode::Hold, HoldColour, ui_text::Text::HoldTip},
      {PressMode::Repeat, RepeatColour, ui_text::Text::RepeatTip},
      {PressMode::Tap, TapColour, ui_text::Text::TapTip},
  };
  field(0).userKeyDown('Q', 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Choose(0, mode(c.mode));
    EXPECT_EQ(Config().rows[0].mode, c.mode);
    EXPECT_EQ(field(0).backColor(), c.colour);
    EXPECT_EQ(field(0).toolTip(), ui_text::Fill(mainWindow->language(), c.tip, "50"));
    EXPECT_EQ(field(0).text(), "Q") << "the text is the key's alone";
    EXPECT_EQ(field(1).backColor(), TapColour) << "no other row";
    EXPECT_EQ(Config().rows[1].mode, PressMode::Tap);
  }
}

TEST_F(KeyFieldMenu, TheMenuShowsTheRowItWasOpenedOn) {
  field(7).userKeyDown('Q', 0);
  Choose(7, modifier(2));
  Choose(7, mode(PressMode::Repeat));
  const struct {
    int row;
    std::vector<bool> ticked;  // Ctrl, Shift, Alt, Win
    PressMode chosen;
    bool holdAndRepeatOffered;
  } cases[] = {
      {7, {false, false, true, false}, PressMode::Repeat, true},
      {8, {false, false, false, false}, PressMode::Tap, true},
      {0, {false, false, false, false}, PressMode::Tap, true},
      {5, {false, false, false, false}, PressMode::Tap, true},
      // A wheel notch has no release to hold a key until.
      {3, {false, false, false, false}, PressMode::Tap, false},
      {4, {false, false, false, false}, PressMode::Tap, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Open(c.row);
    ASSERT_FALSE(s.shell.poppedUp.empty());
    EXPECT_EQ(s.shell.poppedUp.back(), &ui->keyFieldMenu);
    for (int m = 0; m < 4; ++m) EXPECT_EQ(modifier(m).checked, c.ticked[static_cast<std::size_t>(m)]) << m;
    for (const PressMode m : {PressMode::Tap, PressMode::Hold, PressMode::Repeat}) {
      EXPECT_TRUE(mode(m).radio);
      EXPECT_EQ(mode(m).checked, m == c.chosen) << static_cast<int>(m);
      EXPECT_EQ(mode(m).enabled, m == PressMode::Tap || c.holdAndRepeatOffered) << static_cast<int>(m);
    }
    // A greyed item says why.
    EXPECT_EQ(mode(PressMode::Tap).caption(), "点按：每按一次发一次");
    EXPECT_EQ(mode(PressMode::Hold).caption(),
              c.holdAndRepeatOffered ? "按住：随鼠标键按住" : "按住：滚轮没有松开，不能按住");
    EXPECT_EQ(mode(PressMode::Repeat).caption(),
              c.holdAndRepeatOffered ? "连发：按住时连续发送" : "连发：滚轮没有松开，不能连发");
  }
}

TEST_F(KeyFieldMenu, AWheelRowLoadedInHoldModeStillShowsAndActsAsTap) {
  s.profile.setFile(mainWindow->settingsPath(), "[Quorvane]\r\nTxtHotKey3=81\r\nMode3=1\r\nMode1=2\r\n");
  mainWindow->LoadSettings();
  EXPECT_EQ(Config().rows[3].mode, PressMode::Hold) << "kept as the file has it";
  EXPECT_EQ(field(3).backColor(), TapColour);
  EXPECT_EQ(field(1).backColor(), RepeatColour);
  Open(3);
  EXPECT_TRUE(mode(PressMode::Tap).checked);
  EXPECT_EQ(mainWindow->CollectSettings().rows.rows[3].mode, settings::PressMode::Hold);
}

TEST_F(KeyFieldMenu, TheRowsPressAsTheyAreShown) {
  const struct {
    const char* name;
    std::vector<int> modifiers;
    PressMode mode;
    Words atPress, atRelease;
  } cases[] = {
      {"a combination taps: modifiers down first and up last",
       {0, 1},
       PressMode::Tap,
       {"down 162", "down 160", "down 81", "up 81", "up 160", "up 162"},
       {}},
      {"hold: the key stays down until the release", {}, PressMode::Hold, {"down 81"}, {"up 81"}},
      {"a held combination: the key goes up first", {2}, PressMode::Hold, {"down 164", "down 81"}, {"up 81", "up 164"}},
  };
  StartMapping();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field(1).userKeyDown(8, 0);
    field(1).userKeyDown('Q', 0);
    for (int m : c.modifiers) Choose(1, modifier(m));
    Choose(1, mode(c.mode));
    s.desktop.activate(game);
    s.input.clearLogs();
    s.input.mouse(platform::WM_RBUTTONDOWN_);
    EXPECT_EQ(SentKeys(), c.atPress);
    s.input.clearLogs();
    s.input.mouse(platform::WM_RBUTTONUP_);
    EXPECT_EQ(SentKeys(), c.atRelease);
  }
}

}  // namespace
}  // namespace quorvane::testing

// The nine key fields: binding by key press, by name, by Tab on leaving, and
// through the right-click menu.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../shared/main_window_ui.h"
#include "platform/sim/sim_system.h"
#include "shell/main_window.h"

namespace {

using quorvane::forms::MenuItem;
constexpr quorvane::platform::WindowId MainWindow = 0x4242;

class KeyFields : public ::testing::Test {
 public:
  KeyFields() {
    mainWindow = std::make_unique<quorvane::shell::MainWindow>(sim.system);
    ui.emplace(*mainWindow);
    sim.desktop.setWindowId(MainWindow, {});
    mainWindow->setWindowId(MainWindow);
    sim.desktop.activate(sim.desktop.addWindow({}));  // a game in front
  }
  ~KeyFields() override {
    ui.reset();
    mainWindow.reset();
  }
  // The row's key as the window holds it, and as it told the engine.
  int keyCode(int row) {
    const auto i = static_cast<std::size_t>(row);
    EXPECT_EQ(mainWindow->engine().config().rows[i].key.code, mainWindow->rowKeys()[i]) << "the engine was not told";
    return mainWindow->rowKeys()[i];
  }
  quorvane::forms::TextBox& field(int i) { return *ui->keyFields[static_cast<std::size_t>(i)]; }
  // Right-clicks field i with the menu answering by choosing `item` (or nothing).
  void chooseFromMenu(int i, MenuItem* item) {
    sim.shell.chooseFromMenu = [item](MenuItem&) {
      if (item) item->click();
    };
    field(i).userMouseDown(2, 0, 10, 10);
  }

  quorvane::sim::SimSystem sim;
  std::unique_ptr<quorvane::shell::MainWindow> mainWindow;
  std::optional<quorvane::automation::MainWindowUi> ui;
};

TEST_F(KeyFields, KeyDownBindsTheKeyPressed) {
  const struct {
    int key;
    const char* shown;
    int code;
  } cases[] = {
      {'A', "A", 65},  {'7', "7", 55},   {16, "Shift", 16}, {17, "Ctrl", 17},  {9, "Tab", 9},     {0x67, "Num7", 103},
      {188, "<", 188}, {112, "F1", 112}, {0, "Empty", 0},   {226, "Err", 226}, {160, "Err", 160}, {32, "Space", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    field(3).userKeyDown(c.key, 1);  // the shift state plays no part
    EXPECT_EQ(field(3).text(), c.shown);
    EXPECT_EQ(keyCode(3), c.code);
  }
  EXPECT_EQ(keyCode(2), 0);
  EXPECT_EQ(keyCode(4), 0);
}

TEST_F(KeyFields, EnterAltEscEndAndHomeLeaveTheFieldAsItWas) {
  field(0).userKeyDown('A', 0);
  for (int key : {13, 18, 27, 35, 36}) {
    SCOPED_TRACE(key);
    field(0).userKeyDown(key, 0);
    EXPECT_EQ(field(0).text(), "A");
    EXPECT_EQ(keyCode(0), 65);
  }
}

TEST_F(KeyFields, BackspaceAndClearEmptyTheField) {
  MenuItem* clear = ui->clearKeyItem;
  const struct {
    const char* name;
    std::function<void(KeyFields&)> empty;
  } ways[] = {
      {"Backspace", [](KeyFields& t) { t.field(5).userKeyDown(8, 0); }},
      {"清空此栏", [clear](KeyFields& t) { t.chooseFromMenu(5, clear); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    // "Err" first: its row holds a code that the name does not give back.
    field(5).userKeyDown(226, 0);
    ASSERT_EQ(keyCode(5), 226);
    w.empty(*this);
    EXPECT_EQ(field(5).text(), "");
    EXPECT_EQ(keyCode(5), 0);
    EXPECT_FALSE(mainWindow->engine().rowBound(5));
  }
}

TEST_F(KeyFields, ChangeTakesTheCodeOfTheName) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"Num7", 103}, {"Empty", 0}, {"Err", -1}, {"END", 35}, {"end", -1}, {",", 188}, {"", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    field(1).setText("x");  // so that every case is a real change
    field(1).setText(c.text);
    EXPECT_EQ(keyCode(1), c.code);
  }
}

TEST_F(KeyFields, TheSameTextAgainRaisesNoChange) {
  field(1).userKeyDown(226, 0);
  field(1).setText("Err");
  EXPECT_EQ(keyCode(1), 226) << "the real code of the key stays";
}

TEST_F(KeyFields, LeavingWithTabBindsTab) {
  field(6).userKeyDown('Q', 0);
  field(6).userLostFocus();  // by the mouse: Tab is up
  EXPECT_EQ(field(6).text(), "Q");
  EXPECT_EQ(keyCode(6), 'Q');
  sim.input.setKeyDown(9, true);
  field(6).userLostFocus();
  EXPECT_EQ(field(6).text(), "Tab");
  EXPECT_EQ(keyCode(6), 9);
}

// Records the enabled changes of a field.
struct EnabledRecorder : quorvane::forms::ControlPeer {
  std::vector<bool> states;
  void enabledChanged(const quorvane::forms::Control& c) override { states.push_back(c.enabled()); }
};

TEST_F(KeyFields, RightClickOpensTheMenuOnThatField) {
  EnabledRecorder peer;
  field(4).attachPeer(&peer);
  chooseFromMenu(4, nullptr);
  field(4).attachPeer(nullptr);
  ASSERT_EQ(sim.shell.poppedUp.size(), 1u);
  EXPECT_EQ(sim.shell.poppedUp[0], &ui->keyFieldMenu);
  EXPECT_EQ(sim.desktop.foregroundWindow(), MainWindow) << "the menu closes properly only from the foreground";
  EXPECT_EQ(peer.states, (std::vector<bool>{false, true})) << "disabled and enabled again at once";
  EXPECT_TRUE(field(4).enabled());
  ui->numPadItems[1]->click();
  EXPECT_EQ(field(4).text(), "Num1") << "the menu works on the field it was opened on";
}

TEST_F(KeyFields, OtherButtonsOpenNoMenu) {
  chooseFromMenu(4, nullptr);
  for (int button : {1, 4, 3}) {
    SCOPED_TRACE(button);
    field(7).userMouseDown(button, 0, 1, 1);
  }
  EXPECT_EQ(sim.shell.poppedUp.size(), 1u);
  ui->numPadItems[1]->click();
  EXPECT_EQ(field(4).text(), "Num1") << "the menu still works on the field it was opened on";
  EXPECT_EQ(field(7).text(), "");
}

TEST_F(KeyFields, KeypadItemsPutTheirDigitIntoTheField) {
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    const int row = j % 9;
    chooseFromMenu(row, ui->numPadItems[static_cast<std::size_t>(j)]);
    EXPECT_EQ(field(row).text(), "Num" + std::to_string(j));
    EXPECT_EQ(keyCode(row), 96 + j);
  }
  EXPECT_EQ(ui->numPadItems[7]->caption(), "小键盘7");
}

TEST_F(KeyFields, MenuItemsWithoutAFieldOrOutOfRangeDoNothing) {
  ui->numPadItems[3]->click();
  ui->clearKeyItem->click();
  chooseFromMenu(2, nullptr);
  mainWindow->NumPadItemClicked(10);
  mainWindow->NumPadItemClicked(-1);
  EXPECT_EQ(field(2).text(), "");
  EXPECT_EQ(keyCode(2), 0);
}

}  // namespace

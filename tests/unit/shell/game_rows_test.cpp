// Rows of a game's own: the target list's menu gives a game rows of its own
// or takes them away, selecting a game shows the rows it uses, edits go to
// the rows shown, and the engine gets the rows of every listed game.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "text/utf8.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

using engine::PressMode;
using forms::MenuItem;
using ui_text::Text;

constexpr platform::WindowId MainWindowId = 0x4242;

class OwnRowsInTheWindow : public MainWindowTest {
 public:
  using MainWindowTest::mainWindow;
  using MainWindowTest::ui;

  OwnRowsInTheWindow() {
    s.desktop.setWindowId(MainWindowId, {});
    mainWindow->setWindowId(MainWindowId);
    mainWindow->targetList().assign({"war3.exe", "Dota.exe", "game.exe"});
  }

  forms::TextBox& field(int row) { return *ui->keyFields[static_cast<std::size_t>(row)]; }
  engine::EngineConfig Config() const { return mainWindow->engine().config(); }
  std::string T(Text id) const { return std::string(ui_text::Get(mainWindow->language(), id)); }

  // Right-clicks item `index` of the target list (-1: below the items) and
  // chooses `item` from its menu, or nothing.
  void ListMenu(int index, MenuItem* item = nullptr) {
    s.shell.chooseFromMenu = [item](MenuItem&) {
      if (item) item->click();
    };
    ui->targetListBox.userContextMenu(index);
    s.shell.chooseFromMenu = nullptr;
  }
  void GiveOwnRows(int index) {
    ListMenu(index, ui->ownRowsItem);
    ASSERT_TRUE(mainWindow->mappingRows().game(mainWindow->targetList().names()[static_cast<std::size_t>(index)]));
  }
  // Right-clicks a key field and chooses `item`.
  void FieldMenu(int row, MenuItem& item) {
    s.shell.chooseFromMenu = [&item](MenuItem&) { item.click(); };
    field(row).userMouseDown(2, 0, 10, 10);
    s.shell.chooseFromMenu = nullptr;
  }
};

TEST_F(OwnRowsInTheWindow, TheListsMenuSelectsTheItemAndShowsWhatItHas) {
  GiveOwnRows(1);
  const struct {
    int index;
    int selected;
    bool offered, ticked;
  } cases[] = {
      {1, 1, true, true},
      {2, 2, true, false},
      {0, 0, true, false},
      // Below the items: nothing to give rows to; the selection stays.
      {-1, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ListMenu(c.index);
    ASSERT_FALSE(s.shell.poppedUp.empty());
    EXPECT_EQ(s.shell.poppedUp.back(), &ui->targetMenu);
    EXPECT_EQ(ui->targetListBox.listIndex(), c.selected);
    EXPECT_EQ(ui->ownRowsItem->enabled, c.offered);
    EXPECT_EQ(ui->ownRowsItem->checked, c.ticked);
  }
  EXPECT_EQ(ui->ownRowsItem->caption(), T(Text::OwnRowsItem));
  EXPECT_EQ(ui->mainRowsItem->caption(), T(Text::MainRowsItem));
}

TEST_F(OwnRowsInTheWindow, OwnRowsStartAsACopyAndTakeTheEditsWhileShown) {
  field(1).userKeyDown('A', 0);
  ui->actionLists[1]->setListIndex(1);
  ui->delayBox.userClick();
  ui->delaySpin.setValue(300);
  const engine::RowSet mainRows = Config();
  GiveOwnRows(2);
  EXPECT_EQ(mainWindow->shownGame(), "game.exe");
  EXPECT_EQ(ui->mappingFrame.text(), ui_text::Fill(mainWindow->language(), Text::OwnRowsFrame, "game.exe"));
  ASSERT_EQ(Config().games.count("game.exe"), 1u);
  EXPECT_EQ(Config().games.at("game.exe"), mainRows) << "a copy of the main rows";

  // Every kind of edit goes to the game's rows.
  field(1).userKeyDown('Q', 0);
  FieldMenu(1, *ui->modifierItems[0]);
  FieldMenu(1, *ui->modeItems[static_cast<std::size_t>(PressMode::Hold)]);
  ui->actionLists[1]->setListIndex(2);
  ui->delayBox.userClick();
  ui->delaySpin.setValue(500);
  ui->wheelLatchBox.userClick();
  const engine::RowSet own = Config().games.at("game.exe");
  EXPECT_EQ(own.rows[1].key.code, 'Q');
  EXPECT_EQ(own.rows[1].mods, engine::ModCtrl);
  EXPECT_EQ(own.rows[1].mode, PressMode::Hold);
  EXPECT_EQ(own.rows[1].action, 2);
  EXPECT_FALSE(own.delayClick);
  EXPECT_EQ(own.delay, 500);
  EXPECT_TRUE(own.wheelLatch);
  EXPECT_EQ(static_cast<const engine::RowSet&>(Config()), mainRows) << "the main rows are untouched";
}

TEST_F(OwnRowsInTheWindow, SelectingAGameShowsTheRowsItUses) {
  field(0).userKeyDown('A', 0);
  GiveOwnRows(1);
  field(0).userKeyDown('B', 0);
  ui->delayBox.userClick();
  const struct {
    const char* name;
    std::function<void(OwnRowsInTheWindow&)> act;
    std::optional<std::string> shown;
    const char* key;
    int delayBox;
  } steps[] = {
      {"a game without rows of its own: the main rows",
       [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(0); }, std::nullopt, "A", 0},
      {"back to the game with its own", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(1); }, "Dota.exe",
       "B", 1},
      {"the menu's main rows item", [](OwnRowsInTheWindow& t) { t.ListMenu(1, t.ui->mainRowsItem); }, std::nullopt, "A",
       0},
      {"selected again", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(1); }, "Dota.exe", "B", 1},
      {"the game removed from the list", [](OwnRowsInTheWindow& t) { t.mainWindow->targetList().removeAt(1); },
       std::nullopt, "A", 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*this);
    EXPECT_EQ(mainWindow->shownGame(), step.shown);
    EXPECT_EQ(field(0).text(), step.key);
    EXPECT_EQ(ui->delayBox.value(), step.delayBox);
    EXPECT_EQ(ui->mappingFrame.text(), step.shown
                                           ? ui_text::Fill(mainWindow->language(), Text::OwnRowsFrame, *step.shown)
                                           : T(Text::MappingFrame));
  }
}

TEST_F(OwnRowsInTheWindow, TheEngineHasTheRowsOfEveryListedGameByItsNameInLowerCase) {
  GiveOwnRows(1);
  field(2).userKeyDown('M', 0);
  EXPECT_EQ(Config().games.count("dota.exe"), 1u);
  EXPECT_EQ(Config().games.at("dota.exe").rows[2].key.code, 'M');
  EXPECT_EQ(Config().rows[2].key.code, 0);

  // A game that leaves the list uses no rows; back in the list, it has them again.
  mainWindow->targetList().removeAt(1);
  EXPECT_TRUE(Config().games.empty());
  mainWindow->targetList().add("DOTA.EXE");
  ASSERT_EQ(Config().games.count("dota.exe"), 1u);
  EXPECT_EQ(Config().games.at("dota.exe").rows[2].key.code, 'M');
}

TEST_F(OwnRowsInTheWindow, NoEditIsLostBySwitchingBetweenTheMainRowsAndAGamesOwn) {
  // Every kind of edit, made differently in the main rows and in a game's own.
  const auto edit = [this](int key, std::size_t modifier, PressMode mode, int action, double delay) {
    field(4).userKeyDown(key, 0);
    FieldMenu(4, *ui->modifierItems[modifier]);
    FieldMenu(4, *ui->modeItems[static_cast<std::size_t>(mode)]);
    ui->actionLists[4]->setListIndex(action);
    ui->delaySpin.setValue(delay);
    ui->delayBox.userClick();
    ui->wheelLatchBox.userClick();
  };
  edit('M', 0, PressMode::Hold, 1, 120);
  GiveOwnRows(1);
  edit('G', 3, PressMode::Repeat, 2, 700);  // the boxes are ticked in the copy: clear now
  const shell::Rows mainRows = mainWindow->mappingRows().main();
  const shell::Rows gameRows = *mainWindow->mappingRows().game("Dota.exe");
  ASSERT_NE(mainRows, gameRows);

  const struct {
    const char* name;
    std::function<void(OwnRowsInTheWindow&)> act;
    bool gameShown;
  } steps[] = {
      {"another game selected", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(0); }, false},
      {"the game again", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(1); }, true},
      {"the main rows item", [](OwnRowsInTheWindow& t) { t.ListMenu(1, t.ui->mainRowsItem); }, false},
      {"the game's menu", [](OwnRowsInTheWindow& t) { t.ListMenu(1); }, true},
      {"the other language", [](OwnRowsInTheWindow& t) { t.ui->languageItem->click(); }, true},
      {"a game added to the list", [](OwnRowsInTheWindow& t) { t.mainWindow->targetList().add("new.exe"); }, true},
      {"another game removed", [](OwnRowsInTheWindow& t) { t.mainWindow->targetList().removeAt(2); }, true},
      {"a game without rows of its own", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(2); }, false},
      {"back to it", [](OwnRowsInTheWindow& t) { t.ui->targetListBox.userSelect(1); }, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*this);
    EXPECT_EQ(mainWindow->mappingRows().main(), mainRows);
    ASSERT_NE(mainWindow->mappingRows().game("dota.exe"), nullptr);
    EXPECT_EQ(*mainWindow->mappingRows().game("dota.exe"), gameRows);
    EXPECT_EQ(mainWindow->shownGame().has_value(), step.gameShown);
    // The controls show the rows of the game shown, else the main rows.
    const shell::Rows& shown = step.gameShown ? gameRows : mainRows;
    EXPECT_EQ(field(4).text(), shell::KeyCaption(shown, 4));
    EXPECT_EQ(ui->actionLists[4]->listIndex(), shown.rows[4].action);
    EXPECT_EQ(ui->delaySpin.Value(), shown.delay);
    EXPECT_EQ(ui->delayBox.value(), shown.delayClick ? 1 : 0);
    EXPECT_EQ(ui->wheelLatchBox.value(), shown.wheelLatch ? 1 : 0);
    EXPECT_EQ(Config().games.at("dota.exe"), shell::SettledRows(gameRows));
    EXPECT_EQ(static_cast<const engine::RowSet&>(Config()), shell::SettledRows(mainRows));
  }
}

TEST_F(OwnRowsInTheWindow, TakingTheRowsAwayAsksFirst) {
  GiveOwnRows(2);
  field(0).userKeyDown('Q', 0);
  for (const int answer : {platform::IDNO_, platform::IDYES_}) {
    SCOPED_TRACE(answer);
    s.shell.answers.push_back(answer);
    ListMenu(2, ui->ownRowsItem);
    ASSERT_FALSE(s.shell.messageBoxes.empty());
    EXPECT_EQ(s.shell.messageBoxes.back().text,
              ui_text::Fill(mainWindow->language(), Text::DropOwnRowsQuestion, "game.exe"));
  }
  EXPECT_EQ(s.shell.messageBoxes.size(), 2u);
  EXPECT_EQ(mainWindow->mappingRows().game("game.exe"), nullptr);
  EXPECT_TRUE(Config().games.empty());
  EXPECT_EQ(mainWindow->shownGame(), std::nullopt);
  EXPECT_EQ(field(0).text(), "") << "the main rows shown";
  EXPECT_EQ(ui->mappingFrame.text(), T(Text::MappingFrame));
}

TEST_F(OwnRowsInTheWindow, AGameTurnedOnInFrontTakesItsRowsFromTheNextClick) {
  field(1).userKeyDown('A', 0);
  StartMapping();  // game.exe in front, at index 2
  GiveOwnRows(2);
  field(1).userKeyDown('B', 0);
  FieldMenu(1, *ui->modeItems[static_cast<std::size_t>(PressMode::Hold)]);
  for (const bool allWindows : {false, true}) {
    SCOPED_TRACE(allWindows);
    if (allWindows) ui->allWindowsBox.userClick();
    s.desktop.activate(game);
    s.input.clearLogs();
    s.input.mouse(platform::WM_RBUTTONDOWN_);
    ASSERT_EQ(s.input.injected().size(), 1u) << "held until the release";
    EXPECT_EQ(s.input.injected()[0].message, static_cast<std::uint32_t>('B'));
    s.input.mouse(platform::WM_RBUTTONUP_);
    ASSERT_EQ(s.input.injected().size(), 2u);
  }
}

TEST_F(OwnRowsInTheWindow, TheCaptionNamesTheGameInEachLanguageAndFitsTheFrame) {
  const std::string name = "a-game-with-a-name-much-too-long-for-any-frame.exe";
  mainWindow->targetList().add(name);
  // A frame with room for 40 characters, however wide.
  s.forms.captionSpare = [](const platform::Caption& c, const forms::Font&) {
    return 40 - static_cast<int>(text::CountChars(c.text));
  };
  for (const ui_text::Language language : {ui_text::Language::Chinese, ui_text::Language::English}) {
    SCOPED_TRACE(static_cast<int>(language));
    mainWindow->setLanguage(language);
    GiveOwnRows(3);
    // The caption of the language, with as much of the name as fits and a mark that it is cut.
    const std::string caption = ui->mappingFrame.text();
    EXPECT_EQ(text::CountChars(caption), 40u) << caption;
    bool cutOfTheName = false;
    for (std::size_t keep = 1; keep < name.size(); ++keep)
      cutOfTheName |= caption == ui_text::Fill(language, Text::OwnRowsFrame, name.substr(0, keep) + "...");
    EXPECT_TRUE(cutOfTheName) << caption;
    // Short names stand whole.
    GiveOwnRows(2);
    EXPECT_EQ(ui->mappingFrame.text(), ui_text::Fill(language, Text::OwnRowsFrame, "game.exe"));
    // Turned off again for the other language's round.
    s.shell.answers.push_back(platform::IDYES_);
    ListMenu(2, ui->ownRowsItem);
    s.shell.answers.push_back(platform::IDYES_);
    ListMenu(3, ui->ownRowsItem);
  }
}

TEST_F(OwnRowsInTheWindow, SideKeySlotsAndRealScanCodesAreOneForEveryGame) {
  mainWindow->engine().setSideKeys({{{523, 65536}, {}, {}, {}}});
  GiveOwnRows(0);
  EXPECT_EQ(mainWindow->engine().sideKeys()[0].button, 65536);
  mainWindow->setRealScanCodes(true);
  EXPECT_TRUE(Config().realScanCodes);
  EXPECT_TRUE(Config().games.at("war3.exe").realScanCodes);
  mainWindow->setRealScanCodes(false);
  EXPECT_FALSE(Config().games.at("war3.exe").realScanCodes);
}

}  // namespace
}  // namespace quorvane::testing

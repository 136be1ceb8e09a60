#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "targets/desktop_fixture.h"
#include "targets/list_width.h"

namespace quorvane::testing {
namespace {

using Strings = std::vector<std::string>;

const char* const DuplicateNotice = "窗口对应的进程已经添加过了，无需重复添加！";
const char* const FullListNotice = "有效进程列表已满，无法再添加！请先删除不再需要的进程。";
const std::string Name30 = "abcdefghijklmnopqrstuvwxyz.exe";
const std::string Name25 = "abcdefghijklmnopqrstu.exe";

class Picker : public DesktopTest {
 protected:
  targets::TargetPicker& Open() {
    ui.addTargetButton.userClick();
    return mainWindow.picker();
  }
  // Selects the line that starts with `start` and presses Select.
  void Choose(targets::TargetPicker& picker, const std::string& start) {
    for (int i = 0; i < picker.windowList.listCount(); ++i)
      if (picker.windowList.item(i).rfind(start, 0) == 0) {
        picker.windowList.userSelect(i);
        picker.selectButton.userClick();
        return;
      }
    ADD_FAILURE() << "no line starts with " << start;
  }
};

TEST_F(Picker, LoadsBesideTheMainWindowInTheTopmostBand) {
  mainWindow.setPlace({1200, 900, 6885, 5910});
  AddApp("C:\\Games\\game.exe");
  targets::TargetPicker& picker = Open();
  EXPECT_TRUE(picker.visible());
  EXPECT_EQ(picker.text(), "添加有效进程");
  EXPECT_EQ(picker.place().left, 1200 + 2800);
  EXPECT_EQ(picker.place().top, 900 + 1600);
  EXPECT_EQ(picker.place().width, 5655);
  EXPECT_EQ(picker.place().height, 3765);
  ASSERT_FALSE(s.desktop.topMostCalls.empty());
  EXPECT_EQ(s.desktop.topMostCalls.front(), std::make_pair(picker.windowId(), true));
  EXPECT_EQ(picker.windowList.listCount(), 1);
}

TEST_F(Picker, ShowingAgainKeepsPlaceAndLinesUntilRefresh) {
  targets::TargetPicker& picker = Open();
  const forms::Twips placed = picker.place();
  mainWindow.setPlace({3000, 3000, 6885, 5910});
  AddApp("C:\\Games\\game.exe");
  picker.setVisible(false);
  EXPECT_EQ(&Open(), &picker);
  EXPECT_EQ(picker.place().left, placed.left);
  EXPECT_EQ(picker.windowList.listCount(), 0);  // the lines of its load
  picker.refreshButton.userClick();
  EXPECT_EQ(picker.windowList.listCount(), 1);
}

TEST_F(Picker, CloseDestroysItAndTheNextShowLoadsAnew) {
  targets::TargetPicker& first = Open();
  const int destroyed = s.forms.destroyedCount;
  first.closeButton.userClick();  // destroys the picker from inside its own handler
  EXPECT_FALSE(mainWindow.pickerExists());
  EXPECT_EQ(s.forms.destroyedCount, destroyed + 1);

  mainWindow.setPlace({500, 700, 6885, 5910});
  AddApp("C:\\Games\\game.exe");
  targets::TargetPicker& second = Open();
  EXPECT_EQ(second.place().left, 500 + 2800);
  EXPECT_EQ(second.place().top, 700 + 1600);
  EXPECT_EQ(second.windowList.listCount(), 1);
}

// The gate decides from the target list and the windows' ids: a closed
// picker stays closed, and opening it again lists the windows of that moment.
TEST_F(Picker, WithMappingOnTheGateLeavesTheClosedPickerClosed) {
  ui.allWindowsBox.setValue(1);
  ui.startButton.userClick();
  Open().closeButton.userClick();
  AddApp("C:\\Games\\game.exe");
  s.clock.advance(400);
  EXPECT_FALSE(mainWindow.pickerExists());
  AddApp("C:\\Tools\\late.exe");
  targets::TargetPicker& picker = Open();
  ASSERT_EQ(picker.windowList.listCount(), 2);
}

struct SelectCase {
  const char* name;
  Strings targetsBefore;
  Strings choose;  // starts of the lines chosen one after another
  Strings targetsAfter;
  int notices;
};

TEST_F(Picker, SelectAddsTheProcessNameOnce) {
  const SelectCase cases[] = {
      {"adds the name", {}, {"game.exe"}, {"game.exe"}, 0},
      {"two processes in order", {"x.exe"}, {"notepad.exe", "game.exe"}, {"x.exe", "notepad.exe", "game.exe"}, 0},
      {"present in other letter case", {"GAME.EXE"}, {"game.exe"}, {"GAME.EXE"}, 1},
      {"chosen twice", {}, {"game.exe", "game.exe"}, {"game.exe"}, 1},
      {"30-character name is taken whole", {}, {Name30.substr(0, 25)}, {Name30}, 0},
      {"25-character name", {}, {Name25}, {Name25}, 0},
      {"30-character name already present", {Name30}, {Name30.substr(0, 25)}, {Name30}, 1},
      {"cut 30-character name is another process",
       {Name30.substr(0, 25)},
       {Name30.substr(0, 25)},
       {Name30.substr(0, 25), Name30},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mainWindow.targetList().assign(c.targetsBefore);
    const platform::WindowId a = AddApp("C:\\Games\\game.exe", "Game");
    const platform::WindowId b = AddApp("C:\\Windows\\notepad.exe", "Notes");
    const platform::WindowId l = AddApp("C:\\x\\" + Name30, "Title | with a bar");
    const platform::WindowId m = AddApp("C:\\x\\" + Name25, "T");
    const std::size_t boxes = s.shell.messageBoxes.size();
    targets::TargetPicker& picker = Open();
    picker.Refresh();
    for (const auto& start : c.choose) Choose(picker, start);
    EXPECT_EQ(mainWindow.targetList().names(), c.targetsAfter);
    EXPECT_EQ(ui.targetListBox.items(), c.targetsAfter);
    EXPECT_EQ(static_cast<int>(s.shell.messageBoxes.size() - boxes), c.notices);
    EXPECT_TRUE(picker.visible());  // stays open for the next choice
    for (auto id : {a, b, l, m}) s.desktop.closeWindow(id);
  }
}

// Target names whose saved value ("a|b|") is `bytes` long.
Strings TargetsOfValueSize(std::size_t bytes) {
  Strings names;
  while (bytes > 0) {
    std::size_t piece = std::min<std::size_t>(109, bytes);
    if (bytes - piece == 1) --piece;
    names.push_back((std::to_string(names.size()) + std::string(piece, 'w')).substr(0, piece - 1));
    bytes -= piece;
  }
  return names;
}

TEST_F(Picker, SelectRefusesATargetTheSettingsFileCouldNotHold) {
  const std::size_t added = std::string("game.exe|").size();
  const struct {
    const char* name;
    std::size_t before;  // bytes of the saved list before the choice
    bool taken;
  } cases[] = {
      {"the list then fills the value exactly", platform::MaxProfileTextBytes - added, true},
      {"one byte too many", platform::MaxProfileTextBytes - added + 1, false},
      {"a list already too long, as a hand-edited file can give", platform::MaxProfileTextBytes + 500, false},
  };
  AddApp("C:\\Games\\game.exe");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Strings targets = TargetsOfValueSize(c.before);
    mainWindow.targetList().assign(targets);
    const std::size_t boxes = s.shell.messageBoxes.size();
    targets::TargetPicker& picker = Open();
    picker.Refresh();
    s.desktop.topMostCalls.clear();
    Choose(picker, "game.exe");
    if (c.taken) {
      targets.push_back("game.exe");
      EXPECT_EQ(s.shell.messageBoxes.size(), boxes);
      EXPECT_EQ(mainWindow.targetList().value().size(), platform::MaxProfileTextBytes);
    } else {
      ASSERT_EQ(s.shell.messageBoxes.size(), boxes + 1);
      EXPECT_EQ(s.shell.messageBoxes.back().text, FullListNotice);
      EXPECT_EQ(s.shell.messageBoxes.back().title, "提示");
      EXPECT_EQ(s.shell.messageBoxes.back().style, 48u);
      const std::vector<std::pair<platform::WindowId, bool>> offOn = {{picker.windowId(), false},
                                                                      {picker.windowId(), true}};
      EXPECT_EQ(s.desktop.topMostCalls, offOn) << "the notice is not hidden behind the picker";
    }
    EXPECT_EQ(mainWindow.targetList().names(), targets);
    EXPECT_EQ(ui.targetListBox.listCount(), mainWindow.targetList().count());
  }
}

TEST_F(Picker, DuplicateNoticeLeavesTheTopmostBandWhileItIsUp) {
  mainWindow.targetList().add("game.exe");
  AddApp("C:\\Games\\Game.exe");
  targets::TargetPicker& picker = Open();
  s.desktop.topMostCalls.clear();
  std::vector<std::pair<platform::WindowId, bool>> callsWhileUp;
  s.shell.onMessageBox = [&] { callsWhileUp = s.desktop.topMostCalls; };
  picker.windowList.userSelect(0);
  picker.selectButton.userClick();

  ASSERT_EQ(s.shell.messageBoxes.size(), 1u);
  EXPECT_EQ(s.shell.messageBoxes[0].text, DuplicateNotice);
  EXPECT_EQ(s.shell.messageBoxes[0].title, "提示");
  EXPECT_EQ(s.shell.messageBoxes[0].style, 48u);
  const std::vector<std::pair<platform::WindowId, bool>> off = {{picker.windowId(), false}};
  const std::vector<std::pair<platform::WindowId, bool>> offOn = {{picker.windowId(), false},
                                                                  {picker.windowId(), true}};
  EXPECT_EQ(callsWhileUp, off);
  EXPECT_EQ(s.desktop.topMostCalls, offOn);
  EXPECT_EQ(ui.targetListBox.items(), Strings{"game.exe"});
}

TEST_F(Picker, DoubleClickSelectsLikeTheButton) {
  AddApp("C:\\Games\\game.exe");
  targets::TargetPicker& picker = Open();
  picker.windowList.userSelect(0);
  picker.windowList.userDblClick();
  EXPECT_EQ(ui.targetListBox.items(), Strings{"game.exe"});
}

TEST_F(Picker, SelectWithNothingToTakeChangesNothing) {
  AddApp("C:\\Games\\game.exe");
  targets::TargetPicker& picker = Open();
  struct {
    const char* name;
    bool replaceLines;
    Strings lines;
    int selected;
  } const cases[] = {
      {"no line selected", false, {}, -1},
      {"empty list", true, {}, -1},
      {"empty line", true, {""}, 0},
      {"line without separator", true, {"game.exe"}, 0},
      {"line with an empty name", true, {"     |   Title", "   | x"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picker.Refresh();
    if (c.replaceLines) {
      picker.windowList.clear();
      for (const auto& l : c.lines) picker.windowList.addItem(l);
    }
    picker.windowList.setListIndex(c.selected);
    picker.selectButton.userClick();
    EXPECT_EQ(ui.targetListBox.listCount(), 0);
    EXPECT_TRUE(s.shell.messageBoxes.empty());
  }
}

TEST_F(Picker, LongNameOfAnEndedProcessIsTheOneTheLineShowed) {
  const platform::WindowId w = AddApp("C:\\x\\" + Name30, "Title");
  targets::TargetPicker& picker = Open();
  s.desktop.endProcess(s.desktop.windowProcessId(w));
  picker.windowList.userSelect(0);
  picker.selectButton.userClick();
  EXPECT_EQ(ui.targetListBox.items(), Strings{Name30});
}

TEST_F(Picker, LongNameOfAWindowNowOwnedByAnotherProcessIsTheOneTheLineShowed) {
  const platform::WindowId w = AddApp("C:\\x\\" + Name30, "Title");
  targets::TargetPicker& picker = Open();
  s.desktop.window(w)->processId = s.desktop.windowProcessId(AddApp("C:\\other.exe"));
  picker.windowList.userSelect(0);
  picker.selectButton.userClick();
  EXPECT_EQ(ui.targetListBox.items(), Strings{Name30});
}

TEST_F(Picker, ScrollRangeCoversTheWidestLineInTheListsFont) {
  AddApp("C:\\Games\\game.exe", "Short");
  AddApp("C:\\Games\\game.exe", "A much longer title");
  targets::TargetPicker& picker = Open();
  picker.windowList.setFont({"Tahoma", 11, true, true});
  s.desktop.measurements.clear();
  picker.Refresh();
  // 6 pixels a character in the simulated metrics, plus 8.
  EXPECT_EQ(picker.windowList.horizontalExtent(), (25 + 4 + 19) * 6 + 8);
  EXPECT_EQ(picker.font(), picker.windowList.font());
  ASSERT_EQ(s.desktop.measurements.size(), 2u);
  for (const auto& m : s.desktop.measurements) {
    EXPECT_EQ(m.window, picker.windowId());
    EXPECT_EQ(m.font, picker.windowList.font());
  }
}

TEST_F(Picker, MeasuringKeepsTheWidestItemAndSurvivesFailures) {
  targets::TargetPicker& picker = Open();
  struct {
    const char* name;
    Strings items;
    Strings unmeasurable;
    int expected;
  } const cases[] = {
      {"empty list", {}, {}, 0},
      {"widest wins", {"ab", "abcd", "abc"}, {}, 4 * 6 + 8},
      {"Chinese is measured by character", {"ab", "游戏"}, {}, 2 * 12 + 8},
      {"a failure keeps the maximum so far", {"abc", "abcdefgh", "a"}, {"abcdefgh"}, 3 * 6 + 8},
      {"every measurement fails", {"abc"}, {"abc"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    picker.windowList.clear();
    for (const auto& i : c.items) picker.windowList.addItem(i);
    s.desktop.unmeasurableTexts = {c.unmeasurable.begin(), c.unmeasurable.end()};
    list_width::SetListHorizontalExtent(s.desktop, picker.windowList);
    EXPECT_EQ(picker.windowList.horizontalExtent(), c.expected);
  }
}

// --- the main window's side of the target list

TEST_F(Picker, RemoveTakesExactlyTheSelectedItem) {
  struct {
    const char* name;
    Strings items;
    int selected;
    int key;  // 0: the button
    Strings after;
  } const cases[] = {
      {"button", {"a.exe", "b.exe", "c.exe"}, 1, 0, {"a.exe", "c.exe"}},
      {"Delete key", {"a.exe", "b.exe", "c.exe"}, 2, 46, {"a.exe", "b.exe"}},
      {"other key", {"a.exe", "b.exe"}, 0, 45, {"a.exe", "b.exe"}},
      {"nothing selected", {"a.exe", "b.exe"}, -1, 0, {"a.exe", "b.exe"}},
      {"Delete with nothing selected", {"a.exe"}, -1, 46, {"a.exe"}},
      {"empty list", {}, -1, 46, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mainWindow.targetList().assign(c.items);
    ui.targetListBox.setListIndex(c.selected);
    if (c.key == 0) ui.removeTargetButton.userClick();
    else ui.targetListBox.userKeyUp(c.key, 0);
    EXPECT_EQ(mainWindow.targetList().names(), c.after);
    EXPECT_EQ(ui.targetListBox.items(), c.after);
    EXPECT_EQ(ui.targetListBox.listIndex(), c.items == c.after ? c.selected : -1);
  }
}

}  // namespace
}  // namespace quorvane::testing

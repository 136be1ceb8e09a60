#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "targets/desktop_fixture.h"
#include "targets/window_list.h"

namespace quorvane::testing {
namespace {

std::string Spaces(std::size_t n) { return std::string(n, ' '); }

struct ListCase {
  const char* name;
  std::string exePath;
  std::function<void(sim::SimWindow&, sim::SimProcess&)> change;
  std::optional<std::string> expected;  // the line, or none
  int processOpens;                     // the cheap tests come first
};

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

class WindowList : public DesktopTest {
 protected:
  targets::TargetPicker& Picker() { return mainWindow.picker(); }
};

TEST_F(WindowList, FiltersAndFormatsOneWindow) {
  const std::string name24 = "abcdefghijklmnopqrst.exe";        // 24 characters
  const std::string name25 = "abcdefghijklmnopqrstu.exe";       // 25
  const std::string name30 = "abcdefghijklmnopqrstuvwxyz.exe";  // 30
  const auto none = [](sim::SimWindow&, sim::SimProcess&) {};
  const ListCase cases[] = {
      {"plain window", "C:\\Games\\game.exe", none, "game.exe" + Spaces(17) + "|   Main", 1},
      {"hidden", "C:\\g.exe", [](auto& w, auto&) { w.visible = false; }, std::nullopt, 0},
      {"disabled", "C:\\g.exe", [](auto& w, auto&) { w.enabled = false; }, std::nullopt, 0},
      {"owned pop-up", "C:\\g.exe", [](auto& w, auto&) { w.parent = 0x4444; }, std::nullopt, 0},
      {"process cannot be opened", "C:\\g.exe", [](auto&, auto& p) { p.canOpen = false; }, std::nullopt, 0},
      {"empty title", "C:\\g.exe", [](auto& w, auto&) { w.title = ""; }, std::nullopt, 1},
      {"title of spaces", "C:\\g.exe", [](auto& w, auto&) { w.title = "    "; }, std::nullopt, 1},
      {"empty class name", "C:\\g.exe", [](auto& w, auto&) { w.className = ""; }, std::nullopt, 1},
      {"class name of spaces", "C:\\g.exe", [](auto& w, auto&) { w.className = "  "; }, std::nullopt, 1},
      {"two-line title", "C:\\g.exe", [](auto& w, auto&) { w.title = "first\nsecond"; },
       "g.exe" + Spaces(20) + "|   first", 1},
      {"title with a NUL", "C:\\g.exe", [](auto& w, auto&) { w.title = std::string("first\0second", 12); },
       "g.exe" + Spaces(20) + "|   first", 1},
      {"spaced title keeps its trailing spaces", "C:\\g.exe", [](auto& w, auto&) { w.title = "  Spaced  "; },
       "g.exe" + Spaces(20) + "|   Spaced  ", 1},
      {"long title cut to the buffer", "C:\\g.exe", [](auto& w, auto&) { w.title = std::string(300, 'T'); },
       "g.exe" + Spaces(20) + "|   " + std::string(254, 'T'), 1},
      // The title call is the wide one: characters of any code page, up to 254 UTF-16 units.
      {"Chinese title as it is", "C:\\g.exe", [](auto& w, auto&) { w.title = "魔兽争霸 | 大厅"; },
       "g.exe" + Spaces(20) + "|   魔兽争霸 | 大厅", 1},
      {"long Chinese title cut to the buffer's characters", "C:\\g.exe",
       [](auto& w, auto&) { w.title = Repeated("游", 300); }, "g.exe" + Spaces(20) + "|   " + Repeated("游", 254), 1},
      {"24-character name gets one space", "C:\\x\\" + name24, none, name24 + " |   Main", 1},
      {"25-character name fills the column", "C:\\x\\" + name25, none, name25 + "|   Main", 1},
      {"30-character name is cut", "C:\\x\\" + name30, none, name30.substr(0, 25) + "|   Main", 1},
      {"name without folder", "game.exe", none, "game.exe" + Spaces(17) + "|   Main", 1},
      // Characters, not bytes: six characters, eleven bytes.
      {"Chinese name", "D:\\游戏\\游戏.exe", none, "游戏.exe" + Spaces(19) + "|   Main", 1},
      {"long Chinese name cut between characters",
       "D:\\" + std::string("一二三四五六七八九十一二三四五六七八九十一二三四五六七八.exe"), none,
       "一二三四五六七八九十一二三四五六七八九十一二三四五|   Main", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::WindowId id = AddApp(c.exePath, "Main");
    sim::SimWindow& w = *s.desktop.window(id);
    c.change(w, s.desktop.processes[w.processId]);
    targets::TargetPicker& picker = Picker();
    const int opens = s.desktop.processOpens;
    picker.Refresh();
    EXPECT_EQ(s.desktop.processOpens - opens, c.processOpens);
    if (c.expected) {
      ASSERT_EQ(picker.windowList.listCount(), 1);
      EXPECT_EQ(picker.windowList.item(0), *c.expected);
    } else {
      EXPECT_EQ(picker.windowList.listCount(), 0);
    }
    s.desktop.closeWindow(id);
  }
}

TEST_F(WindowList, ListsInZOrderWithOneLinePerWindow) {
  const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Lobby");
  AddApp("C:\\Windows\\notepad.exe", "Untitled");
  AddWindowOf(game, "Battle");  // topmost now
  targets::TargetPicker& picker = Picker();
  const std::vector<std::string> expected = {
      "game.exe" + Spaces(17) + "|   Battle",
      "notepad.exe" + Spaces(14) + "|   Untitled",
      "game.exe" + Spaces(17) + "|   Lobby",
  };
  EXPECT_EQ(picker.windowList.items(), expected);
}

TEST_F(WindowList, LeavesOutTheProgramsOwnWindowsEvenWhenVisible) {
  targets::TargetPicker& picker = Picker();
  sim::SimWindow own;
  own.processId = 1;
  s.desktop.addProcess(1, {"C:\\Program Files\\Quorvane\\Quorvane.exe"});
  own.title = "始于 2012-08-01";
  s.desktop.setWindowId(mainWindow.windowId(), own);
  own.title = "添加有效进程";
  s.desktop.setWindowId(picker.windowId(), own);
  AddApp("C:\\Games\\game.exe");
  picker.Refresh();
  ASSERT_EQ(picker.windowList.listCount(), 1);
  EXPECT_EQ(picker.windowList.item(0).substr(0, 8), "game.exe");
}

TEST_F(WindowList, RefreshReplacesTheOldLines) {
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  targets::TargetPicker& picker = Picker();
  ASSERT_EQ(picker.windowList.listCount(), 1);
  picker.windowList.setListIndex(0);
  s.desktop.closeWindow(game);
  picker.refreshButton.userClick();
  EXPECT_EQ(picker.windowList.listCount(), 0);
  EXPECT_EQ(picker.windowList.listIndex(), -1);
  EXPECT_EQ(picker.windowList.horizontalExtent(), 0);
}

TEST(PickerEntry, PadsOrCutsTheProcessColumn) {
  const struct {
    std::string name;
    std::string expected;
  } cases[] = {
      {"", Spaces(25) + "|   T"},
      {"a.exe", "a.exe" + Spaces(20) + "|   T"},
      {"\xff\xfe.exe", "\xff\xfe.exe" + Spaces(19) + "|   T"},  // a damaged byte is one character
  };
  for (const auto& c : cases) EXPECT_EQ(window_list::PickerEntry(c.name, "T"), c.expected) << c.name;
}

}  // namespace
}  // namespace quorvane::testing

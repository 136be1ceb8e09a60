#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "targets/desktop_fixture.h"
#include "targets/mEnablePrivilege.h"
#include "targets/mEnumWindows.h"
#include "targets/mListBox.h"

namespace quorvane::testing {
namespace {

using namespace std::string_literals;
using mEnumWindows::BaseName;
using mEnumWindows::GetProcessExePath;
using mListBox::FindListItem;

struct PathCase {
  const char* name;
  std::string reported;  // what the module-name call left in the buffer
  bool canOpen;
  std::string expected;
};

TEST(ProcessExePath, CleansWhatTheSystemReports) {
  const PathCase cases[] = {
      {"plain path", "C:\\Games\\game.exe", true, "C:\\Games\\game.exe"},
      {"spaces at both ends", "  C:\\Games\\game.exe   ", true, "C:\\Games\\game.exe"},
      {"cut at NUL", "C:\\a.exe\0junk   "s, true, "C:\\a.exe"},
      {"cut at line feed", "C:\\a.exe\nsecond", true, "C:\\a.exe"},
      {"NUL before the path leaves nothing", "  \0C:\\a.exe"s, true, ""},
      {"nothing reported", "", true, ""},
      {"process cannot be opened", "C:\\Windows\\system.exe", false, ""},
      {"non-ASCII path kept whole", "D:\\游戏\\剑侠.exe", true, "D:\\游戏\\剑侠.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimDesktop desktop;
    desktop.addProcess(42, {c.reported, c.canOpen});
    EXPECT_EQ(GetProcessExePath(desktop, 42), c.expected);
  }
}

TEST(ProcessExePath, ProcessZeroAndEndedProcessesGiveNothing) {
  sim::SimDesktop desktop;
  desktop.addProcess(7, {"C:\\a.exe", true});
  desktop.endProcess(7);
  EXPECT_EQ(GetProcessExePath(desktop, 7), "");
  EXPECT_EQ(GetProcessExePath(desktop, 0), "");
  EXPECT_EQ(mEnumWindows::GetWindowProcessId(desktop, 0x9999), 0u);
}

TEST(ProcessExePath, BaseNameIsWhatFollowsTheLastBackslash) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Games\\game.exe", "game.exe"},
      {"game.exe", "game.exe"},
      {"\\\\server\\share\\tool.exe", "tool.exe"},
      {"C:\\folder\\", ""},
      {"D:\\游戏\\剑侠.exe", "剑侠.exe"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(BaseName(path), expected) << path;
}

struct FindCase {
  const char* name;
  std::vector<std::string> items;
  std::string text;
  int expected;
};

TEST(FindListItem, WholeTextIgnoringCaseFirstMatch) {
  const FindCase cases[] = {
      {"first of two equal items", {"a", "B", "b"}, "b", 1},
      {"upper-case text", {"a", "B", "b"}, "B", 1},
      {"first item", {"a", "B", "b"}, "A", 0},
      {"absent", {"a", "B", "b"}, "c", -1},
      {"empty list", {}, "b", -1},
      {"no prefix match", {"game.exe"}, "game", -1},
      {"no trimming", {"game.exe"}, "game.exe ", -1},
      {"item longer than text", {"game.exe "}, "game.exe", -1},
      {"Latin-1 letters", {"SPIEL-Ä.EXE"}, "spiel-ä.exe", 0},
      {"Cyrillic letters", {"ИГРА.EXE"}, "игра.exe", 0},
      {"Chinese has no case", {"游戏.exe"}, "游戏.EXE", 0},
      {"damaged bytes compare as they are", {"\xff\xc3game"}, "\xff\xc3GAME", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::ListBox list("lst");
    for (const auto& item : c.items) list.addItem(item);
    EXPECT_EQ(FindListItem(list, c.text), c.expected);
  }
}

TEST(DebugPrivilege, ReportsWhetherTheSystemGrantedIt) {
  sim::SimDesktop desktop;
  EXPECT_TRUE(mEnablePrivilege::EnableDebugPrivilege(desktop));
  desktop.debugPrivilegeGranted = false;
  EXPECT_FALSE(mEnablePrivilege::EnableDebugPrivilege(desktop));
}

// --- the target test

enum class Front { Game, Main, Picker, Nothing };

struct TargetCase {
  const char* name;
  std::vector<std::string> targets;
  int allWindows;  // value of chkAllWindHook
  Front front;
  bool gameCanOpen;
  bool expected;
};

class ForegroundTarget : public DesktopTest {};

TEST_F(ForegroundTarget, Decides) {
  const TargetCase cases[] = {
      {"name matches ignoring case", {"Game.EXE"}, 0, Front::Game, true, true},
      {"matched after other items", {"a.exe", "GAME.exe"}, 0, Front::Game, true, true},
      {"name without extension", {"game"}, 0, Front::Game, true, false},
      {"name with a trailing space", {"game.exe "}, 0, Front::Game, true, false},
      {"empty target list", {}, 0, Front::Game, true, false},
      {"process cannot be opened", {"game.exe"}, 0, Front::Game, false, false},
      {"no foreground window", {"game.exe"}, 0, Front::Nothing, true, false},
      {"main window", {"game.exe"}, 0, Front::Main, true, false},
      {"main window, all windows ticked", {}, 1, Front::Main, true, false},
      {"picker, all windows ticked", {}, 1, Front::Picker, true, false},
      {"all windows ticked", {}, 1, Front::Game, true, true},
      {"all windows ticked, unopenable process", {}, 1, Front::Game, false, true},
      {"all windows ticked, no foreground window", {}, 1, Front::Nothing, true, true},
      {"greyed box is not ticked", {}, 2, Front::Game, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frm.targetList.assign(c.targets);
    frm.chkAllWindHook.setValue(c.allWindows);
    const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Game", c.gameCanOpen);
    switch (c.front) {
      case Front::Game: s.desktop.activate(game); break;
      case Front::Main: s.desktop.activate(frm.windowId()); break;
      case Front::Picker: s.desktop.activate(frm.frmWind().windowId()); break;
      case Front::Nothing: s.desktop.activate(0); break;
    }
    EXPECT_EQ(mEnumWindows::IsForegroundTarget(frm), c.expected);
    s.desktop.closeWindow(game);
  }
}

TEST_F(ForegroundTarget, OpensTheForegroundProcessAnewOnEveryCall) {
  frm.targetList.add("game.exe");
  s.desktop.activate(AddApp("C:\\Games\\game.exe"));
  frm.frmWind();  // created up front so that its window list does not count
  const int before = s.desktop.processOpens;
  EXPECT_TRUE(mEnumWindows::IsForegroundTarget(frm));
  EXPECT_TRUE(mEnumWindows::IsForegroundTarget(frm));
  EXPECT_EQ(s.desktop.processOpens - before, 2);
  EXPECT_EQ(s.desktop.openHandles, 0);
  // No cached verdict: a change of the list counts at the next call.
  frm.targetList.assign({});
  EXPECT_FALSE(mEnumWindows::IsForegroundTarget(frm));
}

TEST_F(ForegroundTarget, BringsThePickerIntoExistenceHiddenWithAFreshList) {
  AddApp("C:\\Games\\game.exe", "Game");
  frm.chkAllWindHook.setValue(1);  // the picker is read even when the box decides
  ASSERT_FALSE(frm.frmWindExists());

  EXPECT_TRUE(mEnumWindows::IsForegroundTarget(frm));

  ASSERT_TRUE(frm.frmWindExists());
  targets::FrmWind& picker = frm.frmWind();
  EXPECT_FALSE(picker.visible());
  EXPECT_NE(picker.windowId(), 0u);
  ASSERT_EQ(picker.List1.listCount(), 1);
  EXPECT_EQ(picker.List1.item(0).substr(0, 8), "game.exe");

  // Later calls use the same picker: its list is not refreshed again.
  AddApp("C:\\Tools\\other.exe", "Other");
  mEnumWindows::IsForegroundTarget(frm);
  EXPECT_EQ(&frm.frmWind(), &picker);
  EXPECT_EQ(picker.List1.listCount(), 1);
}

}  // namespace
}  // namespace quorvane::testing

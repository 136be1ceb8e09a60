#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"
#include "targets/list_width.h"
#include "targets/target_gate.h"
#include "targets/window_list.h"

namespace quorvane::testing {
namespace {

using namespace std::string_literals;
using list_width::FindListItem;
using window_list::BaseName;
using window_list::GetProcessExePath;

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
    // The desktop itself hands on the clean path, or nothing at all.
    const std::optional<std::string> path = desktop.processImagePath(42);
    EXPECT_EQ(path.value_or("(none)"), c.expected.empty() ? "(none)" : c.expected);
  }
}

TEST(ProcessExePath, ProcessZeroAndEndedProcessesGiveNothing) {
  sim::SimDesktop desktop;
  desktop.addProcess(7, {"C:\\a.exe", true});
  desktop.endProcess(7);
  EXPECT_EQ(GetProcessExePath(desktop, 7), "");
  EXPECT_EQ(GetProcessExePath(desktop, 0), "");
  EXPECT_EQ(window_list::GetWindowProcessId(desktop, 0x9999), 0u);
}

TEST(ProcessExePath, BaseNameIsWhatFollowsTheLastBackslash) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Games\\game.exe", "game.exe"},         {"game.exe", "game.exe"},
      {"\\\\server\\share\\tool.exe", "tool.exe"}, {"C:\\folder\\", ""},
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
  EXPECT_TRUE(desktop.enableDebugPrivilege());
  desktop.debugPrivilegeGranted = false;
  EXPECT_FALSE(desktop.enableDebugPrivilege());
}

// --- the target test

enum class Front { Game, Main, Picker, Taskbar, Nothing };

struct TargetCase {
  const char* name;
  std::vector<std::string> targets;
  int allWindows;  // value of allWindowsBox
  Front front;
  bool gameCanOpen;
  bool expected;
};

class ForegroundTarget : public DesktopTest {
 protected:
  ForegroundTarget() {
    picker = s.desktop.addWindow({});
    gate.setOwnWindows(mainWindow.windowId(), picker);
  }
  targets::TargetGate gate{s.desktop};
  platform::WindowId picker = 0;
};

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
      {"taskbar", {"explorer.exe"}, 0, Front::Taskbar, true, false},
      {"taskbar, all windows ticked", {}, 1, Front::Taskbar, true, false},
      {"all windows ticked", {}, 1, Front::Game, true, true},
      {"all windows ticked, unopenable process", {}, 1, Front::Game, false, true},
      {"all windows ticked, no foreground window", {}, 1, Front::Nothing, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    targets::TargetGate g{s.desktop};
    g.setOwnWindows(mainWindow.windowId(), picker);
    g.setTargets(c.targets);
    g.setAllWindows(c.allWindows == 1);
    const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Game", c.gameCanOpen);
    const platform::WindowId taskbar = AddApp("C:\\Windows\\explorer.exe", "");
    s.desktop.window(taskbar)->taskbar = true;
    platform::WindowId front = 0;
    switch (c.front) {
      case Front::Game: front = game; break;
      case Front::Main: front = mainWindow.windowId(); break;
      case Front::Picker: front = picker; break;
      case Front::Taskbar: front = taskbar; break;
      case Front::Nothing: front = 0; break;
    }
    const targets::TargetGate::Verdict verdict = g.judge(front);
    EXPECT_EQ(verdict.target, c.expected);
    EXPECT_EQ(verdict.window, front);
    EXPECT_EQ(verdict.game, c.front == Front::Game && c.gameCanOpen ? "game.exe" : "");
    s.desktop.closeWindow(game);
    s.desktop.closeWindow(taskbar);
  }
}

// One decision per switch: however many clicks, a game's process is opened
// once while it stays in front, and never inside the hook.
TEST_F(ForegroundTarget, OpensAProcessOncePerSwitch) {
  mainWindow.targetList().add("game.exe");
  BindRow(1, 'A', 0);
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  const platform::WindowId notes = AddApp("C:\\Windows\\notepad.exe");
  s.desktop.activate(game);
  ui.startButton.click();
  const int before = s.desktop.processOpens;
  for (int click = 0; click < 10; ++click) {
    s.input.mouse(platform::WM_RBUTTONDOWN_);
    s.input.mouse(platform::WM_RBUTTONUP_);
    s.clock.advance(400);
  }
  EXPECT_EQ(s.desktop.processOpens - before, 0) << "judged when it came in front";
  EXPECT_EQ(s.desktop.openHandles, 0);
  s.desktop.activate(notes);
  s.desktop.activate(game);
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  s.input.mouse(platform::WM_RBUTTONUP_);
  EXPECT_EQ(s.desktop.processOpens - before, 2);
  ui.startButton.click();
}

TEST_F(ForegroundTarget, AChangedListCountsAtOnce) {
  gate.setTargets({"game.exe"});
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  EXPECT_TRUE(gate.judge(game).target);
  EXPECT_TRUE(gate.setTargets({}));
  EXPECT_FALSE(gate.judge(game).target);
  EXPECT_TRUE(gate.setAllWindows(true));
  EXPECT_TRUE(gate.judge(game).target);
  EXPECT_FALSE(gate.setAllWindows(true)) << "no change";
  EXPECT_FALSE(gate.setTargets({}));
}

// The system hands a process id to a new process once the old one ended:
// the remembered verdict belongs to the old one only.
TEST_F(ForegroundTarget, AReusedProcessIdIsNotMistakenForTheOldProcess) {
  gate.setTargets({"game.exe"});
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  const std::uint32_t pid = s.desktop.windowProcessId(game);
  ASSERT_TRUE(gate.judge(game).target);
  s.desktop.closeWindow(game);
  s.desktop.processes[pid] = {"C:\\Tools\\other.exe", true, 2};
  sim::SimWindow w;
  w.processId = pid;
  w.title = "Other";
  EXPECT_FALSE(gate.judge(s.desktop.addWindow(w)).target);
}

// A game started as administrator gets no injected input from this program:
// its buttons are left alone, and the window is told its name once per process.
TEST_F(ForegroundTarget, AnElevatedTargetIsNeverMappedAndNamedOncePerProcess) {
  for (const bool allWindows : {false, true}) {
    SCOPED_TRACE(allWindows ? "all windows" : "target list");
    targets::TargetGate g{s.desktop};
    g.setTargets({"game.exe"});
    g.setAllWindows(allWindows);
    const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Game");
    const platform::WindowId notes = AddApp("C:\\Windows\\notepad.exe", "Notes");
    s.desktop.processes[s.desktop.windowProcessId(game)].elevated = true;
    const targets::TargetGate::Verdict verdict = g.judge(game);
    EXPECT_FALSE(verdict.target);
    EXPECT_TRUE(verdict.elevated);
    EXPECT_EQ(g.takeElevatedTarget(), std::optional<std::string>("game.exe"));
    EXPECT_EQ(g.takeElevatedTarget(), std::nullopt);
    EXPECT_EQ(g.judge(notes).target, allWindows);
    EXPECT_FALSE(g.judge(notes).elevated);
    EXPECT_FALSE(g.judge(game).target);
    g.setTargets({"game.exe", "other.exe"});  // the list changed: the verdict is made anew, the notice is not
    EXPECT_FALSE(g.judge(game).target);
    EXPECT_EQ(g.takeElevatedTarget(), std::nullopt);
    s.desktop.closeWindow(game);
    s.desktop.closeWindow(notes);
  }
}

TEST_F(ForegroundTarget, AnElevatedProcessThatIsNoTargetRaisesNothing) {
  gate.setTargets({"game.exe"});
  const platform::WindowId tool = AddApp("C:\\Tools\\admin.exe");
  s.desktop.processes[s.desktop.windowProcessId(tool)].elevated = true;
  EXPECT_FALSE(gate.judge(tool).target);
  EXPECT_FALSE(gate.judge(tool).elevated);
  EXPECT_EQ(gate.takeElevatedTarget(), std::nullopt);
}

// Only a ticked box means every window; a greyed one does not.
TEST_F(ForegroundTarget, TheWindowTellsTheGateOnlyATickedBox) {
  s.desktop.activate(AddApp("C:\\Games\\game.exe", "Game"));
  ui.startButton.click();
  for (const auto& [value, expected] : {std::pair{2, false}, std::pair{1, true}, std::pair{0, false}}) {
    SCOPED_TRACE(value);
    ui.allWindowsBox.setValue(value);
    ui.allWindowsBox.onClick();
    EXPECT_EQ(mainWindow.mappingStatus().gateOpen, expected);
  }
  ui.startButton.click();
}

// Deciding never builds the picker: the hook must not create windows.
TEST_F(ForegroundTarget, TheWindowsGateNeverBringsThePickerIntoExistence) {
  AddApp("C:\\Games\\game.exe", "Game");
  ui.allWindowsBox.userClick();
  ui.startButton.click();
  s.desktop.activateUnreported(AddApp("C:\\Tools\\other.exe", "Other"));
  BindRow(1, 'A', 0);
  s.input.mouse(platform::WM_RBUTTONDOWN_);
  s.clock.advance(1200);
  EXPECT_FALSE(mainWindow.pickerExists());
  ui.startButton.click();
}

}  // namespace
}  // namespace quorvane::testing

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

enum class Front { Game, Main, Picker, Nothing };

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
    gate.setOwnWindows(frm.windowId(), picker);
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
      {"all windows ticked", {}, 1, Front::Game, true, true},
      {"all windows ticked, unopenable process", {}, 1, Front::Game, false, true},
      {"all windows ticked, no foreground window", {}, 1, Front::Nothing, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool inHook : {false, true}) {
      SCOPED_TRACE(inHook ? "decided inside the hook" : "decided on the user-interface thread");
      targets::TargetGate g{s.desktop};
      g.setOwnWindows(frm.windowId(), picker);
      g.setTargets(c.targets);
      g.setAllWindows(c.allWindows == 1);
      const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Game", c.gameCanOpen);
      switch (c.front) {
        case Front::Game: s.desktop.activate(game); break;
        case Front::Main: s.desktop.activate(frm.windowId()); break;
        case Front::Picker: s.desktop.activate(picker); break;
        case Front::Nothing: s.desktop.activate(0); break;
      }
      if (inHook) EXPECT_EQ(g.decisionIfForegroundMoved(), std::optional<bool>(c.expected));
      else EXPECT_EQ(g.decide(), c.expected);
      s.desktop.closeWindow(game);
    }
  }
}

// A game's process is opened once while it stays in front, not on every tick.
TEST_F(ForegroundTarget, OpensAProcessOnceWhileItStaysInFront) {
  gate.setTargets({"game.exe"});
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  const platform::WindowId notes = AddApp("C:\\Windows\\notepad.exe");
  s.desktop.activate(game);
  const int before = s.desktop.processOpens;
  for (int tick = 0; tick < 10; ++tick) EXPECT_TRUE(gate.decide());
  EXPECT_EQ(s.desktop.processOpens - before, 1);
  EXPECT_EQ(s.desktop.openHandles, 0);
  // Back and forth: each switch confirms the process behind the new window once.
  s.desktop.activate(notes);
  EXPECT_FALSE(gate.decide());
  s.desktop.activate(game);
  EXPECT_TRUE(gate.decide());
  EXPECT_TRUE(gate.decide());
  EXPECT_EQ(s.desktop.processOpens - before, 3);
}

TEST_F(ForegroundTarget, AChangedListCountsAtOnce) {
  gate.setTargets({"game.exe"});
  s.desktop.activate(AddApp("C:\\Games\\game.exe"));
  EXPECT_TRUE(gate.decide());
  gate.setTargets({});
  EXPECT_FALSE(gate.decide());
  gate.setAllWindows(true);
  EXPECT_TRUE(gate.decide());
}

// The system hands a process id to a new process once the old one ended:
// the remembered verdict belongs to the old one only.
TEST_F(ForegroundTarget, AReusedProcessIdIsNotMistakenForTheOldProcess) {
  gate.setTargets({"game.exe"});
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  const std::uint32_t pid = s.desktop.windowProcessId(game);
  s.desktop.activate(game);
  ASSERT_TRUE(gate.decide());
  s.desktop.closeWindow(game);
  s.desktop.processes[pid] = {"C:\\Tools\\other.exe", true, 2};
  sim::SimWindow w;
  w.processId = pid;
  w.title = "Other";
  s.desktop.activate(s.desktop.addWindow(w));
  EXPECT_FALSE(gate.decide());
}

// Inside the hook: nothing at all while the window in front is the one
// decided for; a remembered process costs no query; a new one one query with
// the least access.
TEST_F(ForegroundTarget, InsideTheHookOnlyAnUnseenProcessIsQueried) {
  gate.setTargets({"game.exe"});
  const platform::WindowId game = AddApp("C:\\Games\\game.exe");
  const platform::WindowId notes = AddApp("C:\\Windows\\notepad.exe");
  s.desktop.activate(game);
  ASSERT_TRUE(gate.decide());
  const int opens = s.desktop.processOpens;
  EXPECT_EQ(gate.decisionIfForegroundMoved(), std::nullopt);
  s.desktop.activateUnreported(notes);
  EXPECT_EQ(gate.decisionIfForegroundMoved(), std::optional<bool>(false));
  EXPECT_EQ(s.desktop.processOpens - opens, 1) << "notepad was never seen";
  EXPECT_EQ(s.desktop.lastAccess, platform::ProcessAccess::Limited);
  s.desktop.activateUnreported(game);
  EXPECT_EQ(gate.decisionIfForegroundMoved(), std::optional<bool>(true));
  EXPECT_EQ(s.desktop.processOpens - opens, 1) << "the game was remembered";
  EXPECT_EQ(gate.decisionIfForegroundMoved(), std::nullopt);
}

// A game started as administrator gets no injected input from this program:
// its buttons are left alone, and the window is told its name once per process.
TEST_F(ForegroundTarget, AnElevatedTargetIsNeverMappedAndNamedOncePerProcess) {
  struct Case {
    const char* name;
    bool allWindows;
    bool inHook;
  };
  for (const Case& c : {Case{"target list", false, false}, Case{"target list, inside the hook", false, true},
                        Case{"all windows", true, false}, Case{"all windows, inside the hook", true, true}}) {
    SCOPED_TRACE(c.name);
    targets::TargetGate g{s.desktop};
    g.setTargets({"game.exe"});
    g.setAllWindows(c.allWindows);
    const platform::WindowId game = AddApp("C:\\Games\\game.exe", "Game");
    const platform::WindowId notes = AddApp("C:\\Windows\\notepad.exe", "Notes");
    s.desktop.processes[s.desktop.windowProcessId(game)].elevated = true;
    const auto decideFor = [&](platform::WindowId w) {
      s.desktop.activateUnreported(w);
      return c.inHook ? g.decisionIfForegroundMoved().value_or(true) : g.decide();
    };
    EXPECT_FALSE(decideFor(game));
    EXPECT_EQ(g.takeElevatedTarget(), std::optional<std::string>("game.exe"));
    EXPECT_EQ(g.takeElevatedTarget(), std::nullopt);
    EXPECT_EQ(decideFor(notes), c.allWindows);
    EXPECT_FALSE(decideFor(game));
    g.setTargets({"game.exe", "other.exe"});  // the list changed: the verdict is made anew, the notice is not
    EXPECT_FALSE(decideFor(notes) && !c.allWindows);
    EXPECT_FALSE(decideFor(game));
    EXPECT_EQ(g.takeElevatedTarget(), std::nullopt);
    s.desktop.closeWindow(game);
    s.desktop.closeWindow(notes);
  }
}

TEST_F(ForegroundTarget, AnElevatedProcessThatIsNoTargetRaisesNothing) {
  gate.setTargets({"game.exe"});
  const platform::WindowId tool = AddApp("C:\\Tools\\admin.exe");
  s.desktop.processes[s.desktop.windowProcessId(tool)].elevated = true;
  s.desktop.activate(tool);
  EXPECT_FALSE(gate.decide());
  EXPECT_EQ(gate.takeElevatedTarget(), std::nullopt);
}

// Only a ticked box means every window; a greyed one does not.
TEST_F(ForegroundTarget, TheWindowTellsTheGateOnlyATickedBox) {
  s.desktop.activate(AddApp("C:\\Games\\game.exe", "Game"));
  for (const auto& [value, expected] : {std::pair{2, false}, std::pair{1, true}, std::pair{0, false}}) {
    SCOPED_TRACE(value);
    ui.allWindowsBox.setValue(value);
    ui.allWindowsBox.onClick();
    EXPECT_EQ(frm.gate().decide(), expected);
  }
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
  EXPECT_FALSE(frm.pickerExists());
  ui.startButton.click();
}

}  // namespace
}  // namespace quorvane::testing

// What one mouse event costs inside the hook, path by path, with the whole
// window around the engine: the system calls each path makes. A low-level
// hook that overruns its time is removed by the system without a word, so
// the hook may ask only for the key states, the window in front and its
// process id, and (once per process never seen) the process's executable
// with the least access; never a window, a list of windows, a file or a box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/input_codes.h"
#include "targets/desktop_fixture.h"

namespace quorvane::testing {
namespace {

using namespace platform;

struct Cost {
  int keyStates = 0;
  int foreground = 0;
  int processIds = 0;
  int processQueries = 0;
  bool operator==(const Cost&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cost& c) {
  return out << "{keyStates " << c.keyStates << ", foreground " << c.foreground << ", processIds " << c.processIds
             << ", processQueries " << c.processQueries << "}";
}

// Started over a target game, rows 0..5 bound, side key 1 learned, the
// picker never opened.
struct HookPathCalls : DesktopWorld {
  HookPathCalls() {
    game = AddApp("C:\\Games\\game.exe", "Game");
    otherGame = AddApp("C:\\Games\\other.exe", "Other game");
    notes = AddApp("C:\\Windows\\notepad.exe", "Notes");
    mainWindow.targetList().assign({"game.exe", "other.exe"});
    for (int row = 0; row <= 5; ++row) BindRow(row, 'A' + row, engine::ActionNone);
    mainWindow.engine().setSideKeys({{{WM_XBUTTONDOWN_, 0x10000}, {}, {}, {}}});
    ui.startButton.click();
    // Both games seen once, as the user switched between them before.
    s.desktop.activate(otherGame);
    s.desktop.activate(game);
  }
  ~HookPathCalls() {
    if (mainWindow.started()) ui.startButton.click();
  }

  // Chooses an item of the row's key-field menu, as the player does.
  void Choose(int row, forms::MenuItem& item) {
    s.shell.chooseFromMenu = [&item](forms::MenuItem&) { item.click(); };
    ui.keyFields[static_cast<std::size_t>(row)]->userMouseDown(2, 0, 10, 10);
    s.shell.chooseFromMenu = nullptr;
  }
  // The right button's row held with Ctrl and Shift, or repeated with Alt.
  void HoldWithCtrlShift() {
    Choose(1, *ui.modeItems[1]);
    Choose(1, *ui.modifierItems[0]);
    Choose(1, *ui.modifierItems[1]);
  }
  void RepeatWithAlt() {
    Choose(1, *ui.modeItems[2]);
    Choose(1, *ui.modifierItems[2]);
  }

  Cost Measure(const std::function<void()>& event) {
    const auto calls = s.desktop.calls;
    const int keyStates = s.input.keyStateQueries();
    const std::size_t forms = s.forms.created.size();
    const int reads = s.profile.reads;
    const std::size_t writes = s.profile.writes.size();
    const std::size_t boxes = s.shell.messageBoxes.size();
    // Only the hook itself: what the mapping thread does once it has
    // returned (a fresh look at the window in front) is not the hook's cost.
    const std::function<void()> afterEvent = std::exchange(s.input.afterEvent, nullptr);
    event();
    s.input.afterEvent = afterEvent;
    EXPECT_EQ(s.desktop.calls.enumWindows, calls.enumWindows) << "a list of windows";
    EXPECT_EQ(s.desktop.calls.setTopMost, calls.setTopMost) << "a window placed";
    EXPECT_EQ(s.forms.created.size(), forms) << "a window created";
    EXPECT_EQ(s.profile.reads, reads) << "a file read";
    EXPECT_EQ(s.profile.writes.size(), writes) << "a file written";
    EXPECT_EQ(s.shell.messageBoxes.size(), boxes) << "a message box";
    EXPECT_FALSE(mainWindow.pickerExists()) << "the picker created";
    return {s.input.keyStateQueries() - keyStates, s.desktop.calls.foregroundWindow - calls.foregroundWindow,
            s.desktop.calls.windowProcessId - calls.windowProcessId,
            s.desktop.calls.processQueries - calls.processQueries};
  }

  platform::WindowId game = 0, otherGame = 0, notes = 0;
};

struct PathCase {
  const char* name;
  std::function<void(HookPathCalls&)> arrange;
  std::uint32_t message;
  std::int32_t data;
  Cost cost;
};

TEST(HookPathCalls, EachPathAsksOnlyWhatItMay) {
  const Cost none{};
  const Cost judged{3, 1, 0, 0};  // the window in front unchanged, the three bypass keys
  const PathCase cases[] = {
      {"move", nullptr, WM_MOUSEMOVE_, 0, none},
      {"double click", nullptr, WM_LBUTTONDBLCLK_, 0, none},
      {"unbound button", [](HookPathCalls& t) { t.BindRow(2, 0, 0); }, WM_MBUTTONDOWN_, 0, none},
      {"unbound wheel direction", [](HookPathCalls& t) { t.BindRow(4, 0, 0); }, WM_MOUSEWHEEL_, -(120 << 16), none},
      {"unknown side input", nullptr, WM_MOUSEHWHEEL_, 120 << 16, none},
      {"side button no slot's value", nullptr, WM_XBUTTONDOWN_, 0x20000, judged},
      {"bound button", nullptr, WM_RBUTTONDOWN_, 0, judged},
      {"bound wheel", nullptr, WM_MOUSEWHEEL_, 120 << 16, judged},
      {"wheel while latched",
       [](HookPathCalls& t) {
         t.ui.wheelLatchBox.userClick();
         t.s.input.mouse(WM_MOUSEWHEEL_, 120 << 16);
       },
       WM_MOUSEWHEEL_, 120 << 16, judged},
      {"learned side key", nullptr, WM_XBUTTONDOWN_, 0x10000, judged},
      {"learning captures",
       [](HookPathCalls& t) {
         t.s.shell.answers.push_back(IDYES_);
         t.ui.sideKeyButtons[2]->userClick();
       },
       WM_XBUTTONDOWN_, 0x20000, none},
      {"release of a swallowed press", [](HookPathCalls& t) { t.s.input.mouse(WM_RBUTTONDOWN_); }, WM_RBUTTONUP_, 0,
       none},
      {"outside the game's window",
       [](HookPathCalls& t) { t.s.input.moveCursor(5000, 5000); },
       WM_RBUTTONDOWN_,
       0,
       {0, 1, 0, 0}},
      {"held row with Ctrl and Shift", [](HookPathCalls& t) { t.HoldWithCtrlShift(); }, WM_RBUTTONDOWN_, 0, judged},
      {"release of a held row",
       [](HookPathCalls& t) {
         t.HoldWithCtrlShift();
         t.s.input.mouse(WM_RBUTTONDOWN_);
       },
       WM_RBUTTONUP_, 0, none},
      {"repeated row with Alt", [](HookPathCalls& t) { t.RepeatWithAlt(); }, WM_RBUTTONDOWN_, 0, judged},
      {"release of a repeated row",
       [](HookPathCalls& t) {
         t.RepeatWithAlt();
         t.s.input.mouse(WM_RBUTTONDOWN_);
       },
       WM_RBUTTONUP_, 0, none},
      {"bypass key held", [](HookPathCalls& t) { t.s.input.setKeyDown(VK_LCONTROL_, true); }, WM_RBUTTONDOWN_, 0,
       judged},
      // A switch the gate has not heard of: the event passes and the gate
      // looks once the hook has returned; the hook opens no process.
      {"switched to a game seen before, not yet reported",
       [](HookPathCalls& t) { t.s.desktop.activateUnreported(t.otherGame); },
       WM_RBUTTONDOWN_,
       0,
       {0, 1, 0, 0}},
      {"switched to a process never seen, not yet reported",
       [](HookPathCalls& t) { t.s.desktop.activateUnreported(t.notes); },
       WM_RBUTTONDOWN_,
       0,
       {0, 1, 0, 0}},
      {"switched to the main window, not yet reported",
       [](HookPathCalls& t) { t.s.desktop.activateUnreported(t.mainWindow.windowId()); },
       WM_RBUTTONDOWN_,
       0,
       {0, 1, 0, 0}},
      // No game in front: the hook is not installed at all.
      {"another window in front", [](HookPathCalls& t) { t.s.desktop.activate(t.notes); }, WM_RBUTTONDOWN_, 0, none},
      {"mapping stopped", [](HookPathCalls& t) { t.ui.startButton.click(); }, WM_RBUTTONDOWN_, 0, none},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    HookPathCalls t;
    if (c.arrange) c.arrange(t);
    EXPECT_EQ(t.Measure([&] { t.s.input.mouse(c.message, c.data); }), c.cost);
  }
}

}  // namespace
}  // namespace quorvane::testing

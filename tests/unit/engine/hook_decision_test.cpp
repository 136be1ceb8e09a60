// What the mouse hook does with one event: pass it on or swallow it, and
// which row fires. Every row binds its own key ('A' for row 0 .. 'I' for
// row 8) and no click, so the injected keys name the row that fired.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"
#include "platform/sim/hook_record.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionDoubleLeft;
using engine::ActionLeftClick;
using engine::ActionNone;
using engine::ActionRightClick;
using sim::HookRecord;
using Words = std::vector<std::string>;

Words Key(char c) {
  const std::string code = std::to_string(static_cast<int>(c));
  return {"key " + code + " down", "key " + code + " up"};
}

void Standard(EngineRig& r) {
  r.start();
  for (int row = 0; row < engine::RowCount; ++row) r.bind(row, 'A' + row, ActionNone);
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  r.learned(1, WM_XBUTTONDOWN_, XButton2);
  r.learned(2, WM_MOUSEHWHEEL_, 0);  // tilt, any value
}

using Arrange = void (*)(EngineRig&);
void Nothing(EngineRig&) {}

struct DecisionCase {
  const char* name;
  Arrange arrange;
  int nCode;
  MouseStep step;
  char outcome;  // 'P' passed on, 'S' swallowed
  Words injected;
};

std::string Run(EngineRig& r, const DecisionCase& c) {
  HookRecord record;
  record.mouseData = c.step.data;
  r.guard.renew();
  return r.input.feed(c.nCode, c.step.message, record) ? "P" : "S";
}

void CheckTable(const std::vector<DecisionCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    Standard(r);
    c.arrange(r);
    EXPECT_EQ(Run(r, c), std::string(1, c.outcome));
    EXPECT_EQ(r.injected(), c.injected);
    EXPECT_FALSE(r.looped());
  }
}

TEST(HookDecision, GateArmingAndBypassKeys) {
  CheckTable({
      {"nCode 1 passes untouched", Nothing, 1, {WM_LBUTTONDOWN_}, 'P', {}},
      {"nCode -1 passes untouched", Nothing, -1, {WM_LBUTTONDOWN_}, 'P', {}},
      {"gate closed", [](EngineRig& r) { r.setGate(false); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"mapping stopped", [](EngineRig& r) { r.engine.stop(); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"stopped and started again",
       [](EngineRig& r) {
         r.engine.stop();
         r.engine.start();
       },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       Key('A')},
      {"left Ctrl held", [](EngineRig& r) { r.input.setKeyDown(VK_LCONTROL_, true); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"left Alt held", [](EngineRig& r) { r.input.setKeyDown(VK_LMENU_, true); }, 0, {WM_RBUTTONDOWN_}, 'P', {}},
      {"left Shift held",
       [](EngineRig& r) { r.input.setKeyDown(VK_LSHIFT_, true); },
       0,
       {WM_MOUSEWHEEL_, NotchUp},
       'P',
       {}},
      {"left Ctrl held over a side key",
       [](EngineRig& r) { r.input.setKeyDown(VK_LCONTROL_, true); },
       0,
       {WM_XBUTTONDOWN_, XButton1},
       'P',
       {}},
      {"right Ctrl does not suspend",
       [](EngineRig& r) { r.input.setKeyDown(163, true); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       Key('A')},
      {"right Alt does not suspend",
       [](EngineRig& r) { r.input.setKeyDown(165, true); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       Key('A')},
      {"right Shift does not suspend",
       [](EngineRig& r) { r.input.setKeyDown(161, true); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       Key('A')},
  });
}

TEST(HookDecision, ForeignInjectedEventIsMapped) {
  // Other tools inject input too; only the program's own signature exempts an event.
  EngineRig r;
  Standard(r);
  HookRecord record;
  record.flags = sim::LLMHF_INJECTED_;
  record.extraInfo = 0x1234;
  EXPECT_FALSE(r.input.feed(0, WM_RBUTTONDOWN_, record));
  EXPECT_EQ(r.injected(), Key('B'));
}

TEST(HookDecision, MessageRouting) {
  CheckTable({
      {"move", Nothing, 0, {WM_MOUSEMOVE_}, 'P', {}},
      {"left double-click", Nothing, 0, {WM_LBUTTONDBLCLK_}, 'P', {}},
      {"right double-click", Nothing, 0, {WM_RBUTTONDBLCLK_}, 'P', {}},
      {"middle double-click", Nothing, 0, {WM_MBUTTONDBLCLK_}, 'P', {}},
      {"message 33", Nothing, 0, {33}, 'P', {}},
      {"left down fires row 0", Nothing, 0, {WM_LBUTTONDOWN_}, 'S', Key('A')},
      {"right down fires row 1", Nothing, 0, {WM_RBUTTONDOWN_}, 'S', Key('B')},
      {"middle down fires row 2", Nothing, 0, {WM_MBUTTONDOWN_}, 'S', Key('C')},
      {"left down, row unbound", [](EngineRig& r) { r.bind(0, 0, 0); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"right down, row unbound", [](EngineRig& r) { r.bind(1, 0, 0); }, 0, {WM_RBUTTONDOWN_}, 'P', {}},
      {"middle down, row unbound", [](EngineRig& r) { r.bind(2, 0, 0); }, 0, {WM_MBUTTONDOWN_}, 'P', {}},
      {"row bound by its action alone",
       [](EngineRig& r) { r.bind(0, 0, ActionLeftClick); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       {"left down", "left up"}},
      // A row takes its input only when it would send a key or click.
      {"key -1 (a name no key has) and no action: unbound, the event passes",
       [](EngineRig& r) { r.bind(1, -1, 0); },
       0,
       {WM_RBUTTONDOWN_},
       'P',
       {}},
      {"action -1 (no selection) and no key: unbound, the event passes",
       [](EngineRig& r) { r.bind(2, 0, -1); },
       0,
       {WM_MBUTTONDOWN_},
       'P',
       {}},
      {"key code above 255 with a click: the click alone",
       [](EngineRig& r) { r.bind(0, 300, ActionLeftClick); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       {"left down", "left up"}},
      {"left up without a swallowed press", Nothing, 0, {WM_LBUTTONUP_}, 'P', {}},
      {"right up without a swallowed press", Nothing, 0, {WM_RBUTTONUP_}, 'P', {}},
      {"middle up without a swallowed press", Nothing, 0, {WM_MBUTTONUP_}, 'P', {}},
      {"wheel up fires row 3", Nothing, 0, {WM_MOUSEWHEEL_, NotchUp}, 'S', Key('D')},
      {"wheel down fires row 4", Nothing, 0, {WM_MOUSEWHEEL_, NotchDown}, 'S', Key('E')},
      {"wheel with mouseData 0", Nothing, 0, {WM_MOUSEWHEEL_, 0}, 'P', {}},
      // mouseData is read whole, never shifted: the low word alone still has a sign.
      {"wheel mouseData 1 is up", Nothing, 0, {WM_MOUSEWHEEL_, 1}, 'S', Key('D')},
      {"wheel mouseData -1 is down", Nothing, 0, {WM_MOUSEWHEEL_, -1}, 'S', Key('E')},
      {"wheel up, row unbound", [](EngineRig& r) { r.bind(3, 0, 0); }, 0, {WM_MOUSEWHEEL_, NotchUp}, 'P', {}},
      {"wheel down, row unbound", [](EngineRig& r) { r.bind(4, 0, 0); }, 0, {WM_MOUSEWHEEL_, NotchDown}, 'P', {}},
  });
}

TEST(HookDecision, SideKeyMatching) {
  CheckTable({
      {"first side button fires row 5", Nothing, 0, {WM_XBUTTONDOWN_, XButton1}, 'S', Key('F')},
      {"second side button, same message, fires row 6", Nothing, 0, {WM_XBUTTONDOWN_, XButton2}, 'S', Key('G')},
      {"side button release passes", Nothing, 0, {WM_XBUTTONUP_, XButton1}, 'P', {}},
      {"message matched but no button value", Nothing, 0, {WM_XBUTTONDOWN_, 0x30000}, 'P', {}},
      {"button value 0 accepts a positive value", Nothing, 0, {WM_MOUSEHWHEEL_, NotchUp}, 'S', Key('H')},
      {"button value 0 accepts a negative value", Nothing, 0, {WM_MOUSEHWHEEL_, NotchDown}, 'S', Key('H')},
      {"unknown message while not learning", Nothing, 0, {527}, 'P', {}},
      {"matched slot whose row is unbound",
       [](EngineRig& r) { r.bind(5, 0, 0); },
       0,
       {WM_XBUTTONDOWN_, XButton1},
       'P',
       {}},
      {"two slots with the same pair: the lower one wins",
       [](EngineRig& r) { r.learned(1, WM_XBUTTONDOWN_, XButton1); },
       0,
       {WM_XBUTTONDOWN_, XButton1},
       'S',
       Key('F')},
      {"slot chosen by button value alone, its message not compared again",
       [](EngineRig& r) { r.learned(1, 600, XButton2); },
       0,
       {WM_XBUTTONDOWN_, XButton2},
       'S',
       Key('G')},
      {"slot with message 1000 learned", [](EngineRig& r) { r.learned(3, 1000, 0); }, 0, {1000, 5}, 'S', Key('I')},
      {"a slot learned as a handled message never fires",
       [](EngineRig& r) { r.learned(3, WM_MOUSEMOVE_, 0); },
       0,
       {WM_MOUSEMOVE_},
       'P',
       {}},
      {"a slot learned as the left press leaves it to row 0",
       [](EngineRig& r) { r.learned(3, WM_LBUTTONDOWN_, 0); },
       0,
       {WM_LBUTTONDOWN_},
       'S',
       Key('A')},
      // A side button's release is judged by its press alone.
      {"a slot holding the side release never fires",
       [](EngineRig& r) { r.learned(3, WM_XBUTTONUP_, XButton1); },
       0,
       {WM_XBUTTONUP_, XButton1},
       'P',
       {}},
      {"a slot holding the side release with any button never fires",
       [](EngineRig& r) { r.learned(3, WM_XBUTTONUP_, 0); },
       0,
       {WM_XBUTTONUP_, XButton2},
       'P',
       {}},
      // A slot that was never learned holds message 0 and must not fire,
      // neither for message 0 nor through the button-value search.
      {"message 0 does not match an unlearned slot", Nothing, 0, {0}, 'P', {}},
      {"button search skips unlearned slots",
       [](EngineRig& r) { r.learned(2, 0, 0); },
       0,
       {WM_XBUTTONDOWN_, 0},
       'P',
       {}},
      {"button search may pick a learned slot of another message", Nothing, 0, {WM_XBUTTONDOWN_, 0}, 'S', Key('H')},
  });
}

// Inputs of every kind, each with the row that takes it. A side message is
// passed early only when no slot holds it; a button or the wheel by its row.
struct RowInput {
  const char* name;
  int row;
  MouseStep press;
  bool decidedByRow;
};
constexpr RowInput RowInputs[] = {
    {"left", 0, {WM_LBUTTONDOWN_}, true},
    {"right", 1, {WM_RBUTTONDOWN_}, true},
    {"middle", 2, {WM_MBUTTONDOWN_}, true},
    {"wheel up", 3, {WM_MOUSEWHEEL_, NotchUp}, true},
    {"wheel down", 4, {WM_MOUSEWHEEL_, NotchDown}, true},
    {"side 1", 5, {WM_XBUTTONDOWN_, XButton1}, false},
    {"tilt (any value)", 7, {WM_MOUSEHWHEEL_, NotchUp}, false},
};

TEST(HookDecision, RowWithNoSendableKeyAndNoClickIsUnbound) {
  constexpr std::int32_t Keys[] = {
      -1, 0, 256, 300, 65535, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
  constexpr std::int32_t Actions[] = {ActionNone, -1, 4, 99, std::numeric_limits<std::int32_t>::min()};
  for (const RowInput& in : RowInputs) {
    for (std::int32_t key : Keys) {
      for (std::int32_t action : Actions) {
        SCOPED_TRACE(std::string(in.name) + " key " + std::to_string(key) + " action " + std::to_string(action));
        EngineRig r;
        Standard(r);
        r.bind(in.row, key, action);
        EXPECT_FALSE(r.engine.rowBound(in.row));
        r.guard.keyStateQueries = 0;
        EXPECT_EQ(r.feed(in.press), "P");
        if (in.decidedByRow) EXPECT_EQ(r.guard.keyStateQueries, 0) << "decided before any key-state query";
        EXPECT_TRUE(r.injected().empty());
        r.delayClicks(true);
        EXPECT_EQ(r.feed(in.press), "P");
        EXPECT_FALSE(r.engine.clickPending(in.row)) << "an unbound row waits for no click";
      }
    }
  }
}

TEST(HookDecision, RowSendsWhatItCanAndTakesItsInput) {
  struct Case {
    const char* name;
    std::int32_t key, action;
    Words injected;
  };
  const Case cases[] = {
      {"key 1, the lowest code", 1, ActionNone, {"key 1 down", "key 1 up"}},
      {"key 255, the highest code", 255, ActionNone, {"key 255 down", "key 255 up"}},
      {"a key with an action out of range", 'K', 4, {"key 75 down", "key 75 up"}},
      {"a key with no selection (-1)", 'K', -1, {"key 75 down", "key 75 up"}},
      {"no key (0) and a left click", 0, ActionLeftClick, {"left down", "left up"}},
      {"key -1 and a right click", -1, ActionRightClick, {"right down", "right up"}},
      {"key 256 and a double click", 256, ActionDoubleLeft, {"left down", "left up", "left down", "left up"}},
      {"the key goes before the click", 'K', ActionRightClick, {"key 75 down", "key 75 up", "right down", "right up"}},
  };
  for (const RowInput& in : RowInputs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(in.name) + ": " + c.name);
      EngineRig r;
      Standard(r);
      r.bind(in.row, c.key, c.action);
      EXPECT_TRUE(r.engine.rowBound(in.row));
      EXPECT_EQ(r.feed(in.press), "S");
      EXPECT_FALSE(r.looped());
      EXPECT_EQ(r.injected(), c.injected);
    }
  }
}

}  // namespace
}  // namespace quorvane::testing

// What the mouse hook does with one event: pass it on or swallow it, and
// which row fires. Every row binds its own key ('A' for row 0 .. 'I' for
// row 8) and no click, so the injected keys name the row that fired.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/hook_record.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;
using Words = std::vector<std::string>;

Words Key(char c) {
  const std::string code = std::to_string(static_cast<int>(c));
  return {"key " + code + " down", "key " + code + " up"};
}

void Standard(EngineRig& r) {
  r.start();
  for (int row = 0; row < hook::RowCount; ++row) EngineRig::bind(row, 'A' + row, hook::ActionNone);
  EngineRig::learned(0, WM_XBUTTONDOWN_, XButton1);
  EngineRig::learned(1, WM_XBUTTONDOWN_, XButton2);
  EngineRig::learned(2, WM_MOUSEHWHEEL_, 0);  // tilt, any value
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
  }
}

TEST(HookDecision, GateArmingAndBypassKeys) {
  CheckTable({
      {"nCode 1 passes untouched", Nothing, 1, {WM_LBUTTONDOWN_}, 'P', {}},
      {"nCode -1 passes untouched", Nothing, -1, {WM_LBUTTONDOWN_}, 'P', {}},
      {"gate closed", [](EngineRig&) { hook::TargetActive = false; }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"mapping stopped", [](EngineRig&) { hook::IsStarted = false; }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"left Ctrl held", [](EngineRig& r) { r.input.setKeyDown(VK_LCONTROL_, true); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"left Alt held", [](EngineRig& r) { r.input.setKeyDown(VK_LMENU_, true); }, 0, {WM_RBUTTONDOWN_}, 'P', {}},
      {"left Shift held", [](EngineRig& r) { r.input.setKeyDown(VK_LSHIFT_, true); }, 0,
       {WM_MOUSEWHEEL_, NotchUp}, 'P', {}},
      {"left Ctrl held over a side key", [](EngineRig& r) { r.input.setKeyDown(VK_LCONTROL_, true); }, 0,
       {WM_XBUTTONDOWN_, XButton1}, 'P', {}},
      {"right Ctrl does not suspend", [](EngineRig& r) { r.input.setKeyDown(163, true); }, 0, {WM_LBUTTONDOWN_},
       'S', Key('A')},
      {"right Alt does not suspend", [](EngineRig& r) { r.input.setKeyDown(165, true); }, 0, {WM_LBUTTONDOWN_},
       'S', Key('A')},
      {"right Shift does not suspend", [](EngineRig& r) { r.input.setKeyDown(161, true); }, 0, {WM_LBUTTONDOWN_},
       'S', Key('A')},
  });
}

TEST(HookDecision, ForeignInjectedEventIsMapped) {
  // Other tools inject input too; only the program's own signature exempts an event.
  EngineRig r;
  Standard(r);
  HookRecord record;
  record.flags = LLMHF_INJECTED_;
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
      {"left down, row unbound", [](EngineRig&) { EngineRig::bind(0, 0, 0); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"right down, row unbound", [](EngineRig&) { EngineRig::bind(1, 0, 0); }, 0, {WM_RBUTTONDOWN_}, 'P', {}},
      {"middle down, row unbound", [](EngineRig&) { EngineRig::bind(2, 0, 0); }, 0, {WM_MBUTTONDOWN_}, 'P', {}},
      {"row bound by its action alone", [](EngineRig&) { EngineRig::bind(0, 0, hook::ActionLeftClick); }, 0,
       {WM_LBUTTONDOWN_}, 'S', {"left down", "left up"}},
      {"row bound to an unknown name (-1) sends nothing but swallows",
       [](EngineRig&) { EngineRig::bind(1, -1, 0); }, 0, {WM_RBUTTONDOWN_}, 'S', {}},
      {"action -1 (no selection) with no key is still bound",
       [](EngineRig&) { EngineRig::bind(2, 0, -1); }, 0, {WM_MBUTTONDOWN_}, 'S', {}},
      {"key code above 255 fails: nothing sent, event passes",
       [](EngineRig&) { EngineRig::bind(0, 300, hook::ActionLeftClick); }, 0, {WM_LBUTTONDOWN_}, 'P', {}},
      {"left up without a swallowed press", Nothing, 0, {WM_LBUTTONUP_}, 'P', {}},
      {"right up without a swallowed press", Nothing, 0, {WM_RBUTTONUP_}, 'P', {}},
      {"middle up without a swallowed press", Nothing, 0, {WM_MBUTTONUP_}, 'P', {}},
      {"wheel up fires row 3", Nothing, 0, {WM_MOUSEWHEEL_, NotchUp}, 'S', Key('D')},
      {"wheel down fires row 4", Nothing, 0, {WM_MOUSEWHEEL_, NotchDown}, 'S', Key('E')},
      {"wheel with mouseData 0", Nothing, 0, {WM_MOUSEWHEEL_, 0}, 'P', {}},
      // mouseData is read whole, never shifted: the low word alone still has a sign.
      {"wheel mouseData 1 is up", Nothing, 0, {WM_MOUSEWHEEL_, 1}, 'S', Key('D')},
      {"wheel mouseData -1 is down", Nothing, 0, {WM_MOUSEWHEEL_, -1}, 'S', Key('E')},
      {"wheel up, row unbound", [](EngineRig&) { EngineRig::bind(3, 0, 0); }, 0, {WM_MOUSEWHEEL_, NotchUp}, 'P', {}},
      {"wheel down, row unbound", [](EngineRig&) { EngineRig::bind(4, 0, 0); }, 0, {WM_MOUSEWHEEL_, NotchDown}, 'P',
       {}},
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
      {"matched slot whose row is unbound", [](EngineRig&) { EngineRig::bind(5, 0, 0); }, 0,
       {WM_XBUTTONDOWN_, XButton1}, 'P', {}},
      {"two slots with the same pair: the lower one wins",
       [](EngineRig&) { EngineRig::learned(1, WM_XBUTTONDOWN_, XButton1); }, 0, {WM_XBUTTONDOWN_, XButton1}, 'S',
       Key('F')},
      {"slot chosen by button value alone, its message not compared again",
       [](EngineRig&) { EngineRig::learned(1, 600, XButton2); }, 0, {WM_XBUTTONDOWN_, XButton2}, 'S', Key('G')},
      {"slot with message 1000 learned", [](EngineRig&) { EngineRig::learned(3, 1000, 0); }, 0, {1000, 5}, 'S',
       Key('I')},
      {"a slot learned as a handled message never fires",
       [](EngineRig&) {
         EngineRig::learned(3, WM_MOUSEMOVE_, 0);
       },
       0, {WM_MOUSEMOVE_}, 'P', {}},
      // A slot that was never learned holds message 0 and must not fire,
      // neither for message 0 nor through the button-value search.
      {"message 0 does not match an unlearned slot", Nothing, 0, {0}, 'P', {}},
      {"button search skips unlearned slots",
       [](EngineRig&) { EngineRig::learned(2, 0, 0); }, 0, {WM_XBUTTONDOWN_, 0}, 'P', {}},
      {"button search may pick a learned slot of another message",
       Nothing, 0, {WM_XBUTTONDOWN_, 0}, 'S', Key('H')},
  });
}

}  // namespace
}  // namespace quorvane::testing

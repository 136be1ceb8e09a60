// A button release is swallowed only when its press was: an application must
// never see a press without its release, whatever happens in between. A side
// button's release is swallowed exactly when its press was, never fires a row
// and is never learned.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionNone;

enum class Op {
  Down,
  Up,
  OtherDown,
  OtherUp,
  GateClose,
  GateOpen,
  BypassDown,
  BypassUp,
  Stop,
  Start,
  Unhook,
  Rehook,  // the window's stop and start: the hook goes and comes with them
  Drop,    // the system drops the hook unasked
  Unbind,
  Forget,  // the row loses its key; the slot loses its side button
  Learn,
  LearnTimeout,
};

struct Button {
  const char* name;
  int row;
  MouseStep down, up;
  int slot;  // the side-key slot that holds the button, or -1
};
constexpr Button Buttons[] = {
    {"left", 0, {WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}, -1},
    {"right", 1, {WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}, -1},
    {"middle", 2, {WM_MBUTTONDOWN_}, {WM_MBUTTONUP_}, -1},
    {"side 1", 5, {WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONUP_, XButton1}, 0},
    {"side 2", 6, {WM_XBUTTONDOWN_, XButton2}, {WM_XBUTTONUP_, XButton2}, 1},
};
constexpr int LearnedSlot = 3;  // the slot the scripts learn: none of the buttons' own

// The button next to `b` of the same kind, which the scripts leave unbound.
const Button& Other(const Button& b) {
  if (b.slot >= 0) return Buttons[b.slot == 0 ? 4 : 3];
  return Buttons[(b.row + 1) % 3];
}

struct PairingCase {
  const char* name;
  std::vector<Op> script;
  std::string outcome;      // one letter per button event
  std::string sideOutcome;  // for the side buttons, where it differs
};

void Arrange(EngineRig& r, const Button& b) {
  r.start();
  r.bind(b.row, 'K', ActionNone);
  if (b.slot >= 0) r.learned(b.slot, static_cast<std::int32_t>(b.down.message), b.down.data);
}

// Runs the script for one button.
std::string Play(EngineRig& r, const Button& b, const std::vector<Op>& script) {
  const Button& other = Other(b);
  std::string out;
  for (Op op : script) {
    switch (op) {
      case Op::Down: out += r.feed(b.down); break;
      case Op::Up: out += r.feed(b.up); break;
      case Op::OtherDown: out += r.feed(other.down); break;
      case Op::OtherUp: out += r.feed(other.up); break;
      case Op::GateClose: r.setGate(false); break;
      case Op::GateOpen: r.setGate(true); break;
      case Op::BypassDown: r.input.setKeyDown(VK_LCONTROL_, true); break;
      case Op::BypassUp: r.input.setKeyDown(VK_LCONTROL_, false); break;
      case Op::Stop: r.engine.stop(); break;
      case Op::Start: r.engine.start(); break;
      case Op::Unhook:
        r.input.removeMouseHook();
        r.engine.stop();
        break;
      case Op::Rehook:
        // As the mapping thread puts in a fresh hook: it has seen no press.
        EXPECT_TRUE(r.input.installMouseHook(r.engine));
        r.engine.forgetPresses();
        r.engine.start();
        break;
      case Op::Drop: r.input.dropProgramHook(); break;
      case Op::Unbind: r.bind(b.row, 0, ActionNone); break;
      case Op::Forget:
        if (b.slot >= 0) r.learned(b.slot, 0, 0);
        break;
      case Op::Learn: EXPECT_TRUE(r.engine.beginLearning(LearnedSlot, r.now())); break;
      case Op::LearnTimeout: r.advance(engine::LearningSeconds * 1000); break;
    }
  }
  return out;
}

void CheckTable(const std::vector<PairingCase>& cases) {
  for (const auto& b : Buttons) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + " button: " + c.name);
      EngineRig r;
      Arrange(r, b);
      const std::string& expected = b.slot >= 0 && !c.sideOutcome.empty() ? c.sideOutcome : c.outcome;
      EXPECT_EQ(Play(r, b, c.script), expected);
      ASSERT_FALSE(r.looped());
    }
  }
}

TEST(ButtonPairing, ReleaseFollowsItsPress) {
  CheckTable({
      {"press and release both swallowed", {Op::Down, Op::Up}, "SS", ""},
      {"press passed with the gate closed, release after it opens passes",
       {Op::GateClose, Op::Down, Op::GateOpen, Op::Up},
       "PP",
       ""},
      // A release goes with its press, whatever happened in between.
      {"press swallowed, release with left Ctrl held", {Op::Down, Op::BypassDown, Op::Up}, "SS", ""},
      {"press swallowed, release with the gate closed", {Op::Down, Op::GateClose, Op::Up}, "SS", ""},
      {"press swallowed, release after a stop", {Op::Down, Op::Stop, Op::Up}, "SS", ""},
      {"stopped and started between press and release", {Op::Down, Op::Stop, Op::Start, Op::Up}, "SS", ""},
      // The swallowed press is forgotten once its release is swallowed, so a
      // press that passes keeps its release.
      {"after a bypassed release, a bypassed press keeps its release",
       {Op::Down, Op::BypassDown, Op::Up, Op::Down, Op::BypassUp, Op::Up},
       "SSPP",
       ""},
      {"after a release with the gate closed, a press there keeps its release",
       {Op::Down, Op::GateClose, Op::Up, Op::Down, Op::GateOpen, Op::Up},
       "SSPP",
       ""},
      {"after a release while stopped, a press there keeps its release",
       {Op::Down, Op::Stop, Op::Up, Op::Down, Op::Start, Op::Up},
       "SSPP",
       ""},
      // The hook sees nothing while removed: the release and the next press
      // there reach the applications, so the release after it must too.
      {"release and press while the hook is removed",
       {Op::Down, Op::Unhook, Op::Up, Op::Down, Op::Rehook, Op::Up},
       "SPPP",
       ""},
      {"release and press after the system dropped the hook, then stop and start",
       {Op::Down, Op::Drop, Op::Up, Op::Down, Op::Unhook, Op::Rehook, Op::Up},
       "SPPP",
       ""},
      {"pair swallowed again after unhook and rehook", {Op::Unhook, Op::Rehook, Op::Down, Op::Up}, "SS", ""},
      {"another button's events do not touch the record", {Op::Down, Op::OtherDown, Op::OtherUp, Op::Up}, "SPPS", ""},
      {"a second release after the pair passes", {Op::Down, Op::Up, Op::Up}, "SSP", ""},
      {"a release alone passes", {Op::Up}, "P", ""},
  });
}

TEST(ButtonPairing, BindingChangedBetweenPressAndRelease) {
  // A release is judged by its press alone, so the window never sees a
  // release (or Back or Forward) without the press it belonged to.
  CheckTable({
      {"press swallowed, row unbound before the release", {Op::Down, Op::Unbind, Op::Up}, "SS", ""},
      {"press swallowed, side button forgotten before the release", {Op::Down, Op::Forget, Op::Up}, "SS", ""},
      {"row unbound: press and release pass", {Op::Unbind, Op::Down, Op::Up}, "PP", ""},
      {"side button forgotten: press and release pass", {Op::Forget, Op::Down, Op::Up}, "SS", "PP"},
  });
}

TEST(ButtonPairing, LearningASideKeyMeanwhile) {
  // Learning holds the buttons' slots aside: a side press then is captured
  // and passes, and a side release is never captured.
  CheckTable({
      {"press swallowed, learning begins, release swallowed", {Op::Down, Op::Learn, Op::Up}, "SS", ""},
      {"press during learning, then its release", {Op::Learn, Op::Down, Op::Up}, "SS", "PP"},
      {"learning times out between press and release", {Op::Down, Op::Learn, Op::LearnTimeout, Op::Up}, "SS", ""},
      {"learning times out, then the pair", {Op::Learn, Op::LearnTimeout, Op::Down, Op::Up}, "SS", ""},
  });
}

TEST(ButtonPairing, SideReleaseIsNotLearnedAndLearningWaitsForAPress) {
  for (const Button& b : {Buttons[3], Buttons[4]}) {
    SCOPED_TRACE(b.name);
    EngineRig r;
    Arrange(r, b);
    EXPECT_EQ(r.feed(b.down), "S");
    ASSERT_TRUE(r.engine.beginLearning(LearnedSlot, r.now()));
    EXPECT_EQ(r.feed(b.up), "S") << "the release of the press swallowed before learning";
    EXPECT_EQ(r.feed(b.up), "P") << "a release of no swallowed press";
    EXPECT_TRUE(r.engine.learning().active) << "no release is learned";
    EXPECT_FALSE(r.engine.sideKeys()[LearnedSlot].learned());

    EXPECT_EQ(r.feed(b.down), "P") << "the captured press reaches the applications";
    EXPECT_FALSE(r.engine.learning().active);
    EXPECT_EQ(r.engine.sideKeys()[LearnedSlot], (engine::SideKey{WM_XBUTTONDOWN_, b.down.data}));
    EXPECT_EQ(r.feed(b.up), "P") << "the captured press passed, so its release does too";
    EXPECT_EQ(r.injected(), (std::vector<std::string>{"key 75 down", "key 75 up"})) << "the first press alone fired";
  }
}

TEST(ButtonPairing, SideReleaseFollowsThePressOfItsOwnButton) {
  struct Case {
    const char* name;
    engine::SideKey slot;  // slot 0, row 5 bound
    std::vector<MouseStep> steps;
    std::string outcome;
    int strokes;
  };
  const Case cases[] = {
      {"any button value: each button's release follows its own press",
       {WM_XBUTTONDOWN_, 0},
       {{WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONUP_, XButton2}, {WM_XBUTTONUP_, XButton1}},
       "SPS",
       1},
      {"both pressed, released in the other order",
       {WM_XBUTTONDOWN_, 0},
       {{WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONDOWN_, XButton2}, {WM_XBUTTONUP_, XButton1}, {WM_XBUTTONUP_, XButton2}},
       "SSSS",
       2},
      // The button's number stands in the high word; the low word is not looked at.
      {"low word beside the button number",
       {WM_XBUTTONDOWN_, 0},
       {{WM_XBUTTONDOWN_, XButton1 | 0x1234}, {WM_XBUTTONUP_, XButton1 | 0x55}},
       "SS",
       1},
      {"a button beyond the second is swallowed on press, its release passes",
       {WM_XBUTTONDOWN_, 0},
       {{WM_XBUTTONDOWN_, 0x30000}, {WM_XBUTTONUP_, 0x30000}},
       "SP",
       1},
      {"a slot holding the release never fires",
       {WM_XBUTTONUP_, XButton1},
       {{WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONUP_, XButton1}},
       "PP",
       0},
      {"a slot holding the release with any button never fires",
       {WM_XBUTTONUP_, 0},
       {{WM_XBUTTONUP_, XButton1}, {WM_XBUTTONUP_, 0}},
       "PP",
       0},
      {"a tilt slot does not swallow the side release",
       {WM_MOUSEHWHEEL_, 0},
       {{WM_MOUSEHWHEEL_, XButton1}, {WM_XBUTTONUP_, XButton1}},
       "SP",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.bind(5, 'F', ActionNone);
    r.learned(0, c.slot.message, c.slot.button);
    EXPECT_EQ(r.feedAll(c.steps), c.outcome);
    int strokes = 0;
    for (const auto& w : r.injected()) strokes += w == "key 70 down";
    EXPECT_EQ(strokes, c.strokes) << "only presses fire";
  }
}

TEST(ButtonPairing, OwnClicksDoNotEndTheUsersPress) {
  // The left row clicks left: the user's physical release still belongs to
  // the swallowed press, even though the program's own up went by meanwhile.
  for (auto mode : {sim::Delivery::Immediate, sim::Delivery::Deferred}) {
    SCOPED_TRACE(mode == sim::Delivery::Immediate ? "immediate" : "deferred");
    EngineRig r;
    r.input.delivery = mode;
    r.start();
    r.bind(0, 'A', engine::ActionLeftClick);
    EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S");
    r.deliver();
    ASSERT_FALSE(r.looped());
    EXPECT_EQ(r.feed({WM_LBUTTONUP_}), "S");
    EXPECT_EQ(r.delivered(), (std::vector<std::string>{"left down (own)", "left up (own)"}));
  }
}

}  // namespace
}  // namespace quorvane::testing

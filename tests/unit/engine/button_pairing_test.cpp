// A button release is swallowed only when its press was: an application must
// never see a press without its release, whatever happens in between.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;

enum class Op { Down, Up, OtherDown, OtherUp, GateClose, GateOpen, BypassDown, BypassUp, Stop, Start, Unhook, Rehook, Unbind };

struct Button {
  const char* name;
  int row;
  std::uint32_t down, up;
};
constexpr Button Buttons[] = {
    {"left", 0, WM_LBUTTONDOWN_, WM_LBUTTONUP_},
    {"right", 1, WM_RBUTTONDOWN_, WM_RBUTTONUP_},
    {"middle", 2, WM_MBUTTONDOWN_, WM_MBUTTONUP_},
};

struct PairingCase {
  const char* name;
  std::vector<Op> script;
  std::string outcome;  // one letter per button event
};

// Runs the script for one button; "other" is the next button, left unbound.
std::string Play(EngineRig& r, const Button& b, const std::vector<Op>& script) {
  const Button& other = Buttons[(b.row + 1) % 3];
  std::string out;
  for (Op op : script) {
    switch (op) {
      case Op::Down: out += r.feed({b.down}); break;
      case Op::Up: out += r.feed({b.up}); break;
      case Op::OtherDown: out += r.feed({other.down}); break;
      case Op::OtherUp: out += r.feed({other.up}); break;
      case Op::GateClose: hook::TargetActive = false; break;
      case Op::GateOpen: hook::TargetActive = true; break;
      case Op::BypassDown: r.input.setKeyDown(VK_LCONTROL_, true); break;
      case Op::BypassUp: r.input.setKeyDown(VK_LCONTROL_, false); break;
      case Op::Stop: hook::IsStarted = false; break;
      case Op::Start: hook::IsStarted = true; break;
      case Op::Unhook: hook::RemoveMouseHook(); break;
      case Op::Rehook: hook::InstallMouseHook(); break;
      case Op::Unbind: EngineRig::bind(b.row, 0, hook::ActionNone); break;
    }
  }
  return out;
}

TEST(ButtonPairing, ReleaseFollowsItsPress) {
  const PairingCase cases[] = {
      {"press and release both swallowed", {Op::Down, Op::Up}, "SS"},
      {"press passed with the gate closed, release after it opens passes",
       {Op::GateClose, Op::Down, Op::GateOpen, Op::Up}, "PP"},
      {"press swallowed, release with left Ctrl held passes", {Op::Down, Op::BypassDown, Op::Up}, "SP"},
      {"press swallowed, release with the gate closed passes", {Op::Down, Op::GateClose, Op::Up}, "SP"},
      // The swallowed press must be forgotten once its release went through,
      // or the next press passed under the bypass loses its release.
      {"after a bypassed release, a bypassed press keeps its release",
       {Op::Down, Op::BypassDown, Op::Up, Op::Down, Op::BypassUp, Op::Up}, "SPPP"},
      {"after a release with the gate closed, a press there keeps its release",
       {Op::Down, Op::GateClose, Op::Up, Op::Down, Op::GateOpen, Op::Up}, "SPPP"},
      {"after a release while stopped, a press there keeps its release",
       {Op::Down, Op::Stop, Op::Up, Op::Down, Op::Start, Op::Up}, "SPPP"},
      // The hook sees nothing while removed: the release and the next press
      // there reach the applications, so the release after it must too.
      {"release and press while the hook is removed",
       {Op::Down, Op::Unhook, Op::Up, Op::Down, Op::Rehook, Op::Up}, "SPPP"},
      {"press swallowed, row unbound before the release", {Op::Down, Op::Unbind, Op::Up}, "SP"},
      {"another button's events do not touch the record",
       {Op::Down, Op::OtherDown, Op::OtherUp, Op::Up}, "SPPS"},
      {"a second release after the pair passes", {Op::Down, Op::Up, Op::Up}, "SSP"},
  };
  for (const auto& b : Buttons) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + " button: " + c.name);
      EngineRig r;
      r.start();
      EngineRig::bind(b.row, 'K', hook::ActionNone);
      EXPECT_EQ(Play(r, b, c.script), c.outcome);
    }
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
    EngineRig::bind(0, 'A', hook::ActionLeftClick);
    EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S");
    r.deliver();
    ASSERT_FALSE(r.looped());
    EXPECT_EQ(r.feed({WM_LBUTTONUP_}), "S");
    EXPECT_EQ(r.delivered(), (std::vector<std::string>{"left down (own)", "left up (own)"}));
  }
}

}  // namespace
}  // namespace quorvane::testing

// The engine in the system's hook chain beside other programs' hooks: the
// platform hands passed events down the chain, and an nCode other than 0
// goes past every hook untouched.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"
#include "platform/sim/hook_record.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionLeftClick;
using engine::ActionNone;
using Words = std::vector<std::string>;

// Another program's hook: what it saw, and what it does with one message.
struct Foreign {
  std::vector<MouseEvent> seen;
  std::uint32_t swallows = 0;  // this message; 0 for none
  sim::SimInput::ForeignHook hook() {
    return [this](const MouseEvent& e) {
      seen.push_back(e);
      return e.message == swallows ? HookVerdict::Swallow : HookVerdict::Pass;
    };
  }
};

void Bound(EngineRig& r) {
  r.start();
  r.bind(0, 'A', ActionNone);
  r.bind(1, 'B', ActionLeftClick);
}

TEST(HookChain, NonZeroNCodePassesEveryHook) {
  for (int nCode : {1, -1, 3, 0x7fffffff}) {
    SCOPED_TRACE("nCode " + std::to_string(nCode));
    EngineRig r;
    Bound(r);
    Foreign other;
    other.swallows = WM_RBUTTONDOWN_;
    r.input.addForeignHook(other.hook());
    sim::HookRecord record;
    EXPECT_TRUE(r.input.feed(nCode, WM_RBUTTONDOWN_, record));
    EXPECT_TRUE(r.input.feed(nCode, WM_LBUTTONDOWN_, record));
    EXPECT_EQ(r.input.hookCalls(), 0) << "the engine is not called";
    EXPECT_TRUE(other.seen.empty()) << "nor is any other hook";
    EXPECT_TRUE(r.injected().empty());
    EXPECT_EQ(r.delivered(), (Words{"right down", "left down"}));
    EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S") << "the next action code is judged as ever";
  }
}

TEST(HookChain, PassedEventsGoOnToTheOtherHooks) {
  struct Case {
    const char* name;
    std::vector<MouseStep> steps;
    std::string outcome;
    std::size_t seenByOther;  // installed before the engine's: called after it
  };
  const Case cases[] = {
      {"a move passes on", {{WM_MOUSEMOVE_}}, "P", 1},
      {"an unbound button passes on", {{WM_MBUTTONDOWN_}, {WM_MBUTTONUP_}}, "PP", 2},
      {"a swallowed pair never reaches it", {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}, "SS", 0},
      // The program's own click passes through the chain like any event.
      {"the own click of a swallowed press passes on", {{WM_RBUTTONDOWN_}}, "S", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    Foreign earlier;
    r.input.addForeignHook(earlier.hook());
    Bound(r);
    EXPECT_EQ(r.feedAll(c.steps), c.outcome);
    EXPECT_EQ(earlier.seen.size(), c.seenByOther);
    for (const MouseEvent& e : earlier.seen) EXPECT_EQ(e.injected, e.ownInput);
  }
}

TEST(HookChain, AHookInstalledLaterDecidesFirst) {
  EngineRig r;
  Bound(r);
  Foreign later;
  later.swallows = WM_LBUTTONDOWN_;
  r.input.addForeignHook(later.hook());
  EXPECT_EQ(r.feedAll({{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}), "SP");
  EXPECT_EQ(r.input.hookCalls(), 1) << "the engine saw only the release";
  EXPECT_TRUE(r.injected().empty()) << "and the release fires nothing";
  EXPECT_EQ(r.delivered(), (Words{"left up"}));
  ASSERT_EQ(later.seen.size(), 2u);

  // Its view of the program's own click: injected, signed.
  later.seen.clear();
  later.swallows = 0;
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  ASSERT_EQ(later.seen.size(), 3u);
  EXPECT_FALSE(later.seen[0].injected);
  EXPECT_TRUE(later.seen[1].injected && later.seen[1].ownInput);
  EXPECT_EQ(later.seen[1].message, WM_LBUTTONDOWN_);
}

TEST(HookChain, OtherProgramsInjectedInputIsTheUsers) {
  EngineRig r;
  Bound(r);
  Foreign later;
  r.input.addForeignHook(later.hook());
  sim::HookRecord record;
  record.flags = sim::LLMHF_INJECTED_;
  record.extraInfo = 0x5156524F;  // one off the program's signature
  EXPECT_FALSE(r.input.feed(0, WM_LBUTTONDOWN_, record));
  ASSERT_EQ(later.seen.size(), 1u);
  EXPECT_TRUE(later.seen[0].injected);
  EXPECT_FALSE(later.seen[0].ownInput);
  EXPECT_EQ(r.injected(), (Words{"key 65 down", "key 65 up"}));
}

TEST(HookChain, OtherHooksKeepWorkingWhenTheEnginesGoes) {
  struct Case {
    const char* name;
    void (*remove)(EngineRig&);
  };
  const Case cases[] = {
      {"removed", [](EngineRig& r) { r.input.removeMouseHook(); }},
      {"removal refused",
       [](EngineRig& r) {
         r.input.failNextUnhook = true;
         r.input.removeMouseHook();
       }},
      {"dropped by the system", [](EngineRig& r) { r.input.dropProgramHook(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    Foreign earlier, later;
    r.input.addForeignHook(earlier.hook());
    Bound(r);
    r.input.addForeignHook(later.hook());
    c.remove(r);
    EXPECT_EQ(r.feedAll({{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}), "PP");
    EXPECT_EQ(r.input.hookCalls(), 0);
    EXPECT_EQ(earlier.seen.size(), 2u);
    EXPECT_EQ(later.seen.size(), 2u);

    // The window's stop and start put the engine back between them.
    r.input.removeMouseHook();
    r.engine.stop();
    r.start();
    EXPECT_EQ(r.feedAll({{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}), "SS");
    EXPECT_EQ(r.input.hookCalls(), 2);
    // The new hook is the newest in the chain: it decides before both.
    EXPECT_EQ(later.seen.size(), 2u);
    EXPECT_EQ(earlier.seen.size(), 2u);
  }
}

}  // namespace
}  // namespace quorvane::testing

// Key strokes and clicks as they are injected.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionDoubleLeft;
using engine::ActionLeftClick;
using engine::ActionNone;
using engine::ActionRightClick;
using Words = std::vector<std::string>;

TEST(Synthesis, KeyStrokeIsPressAndReleaseWithScanCode255) {
  struct Case {
    const char* name;
    std::uint8_t code;
    Words injected;
  };
  const Case cases[] = {
      {"a letter", 65, {"key 65 down", "key 65 up"}},
      {"code 1 is the first byte", 1, {"key 1 down", "key 1 up"}},
      {"code 255 is the last byte", 255, {"key 255 down", "key 255 up"}},
      {"Enter keeps scan code 255", 13, {"key 13 down", "key 13 up"}},
      {"navigation keys get no extended flag", 37, {"key 37 down", "key 37 up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.synthesis.sendKeyStroke(c.code);
    EXPECT_EQ(r.injected(), c.injected);
  }
}

TEST(Synthesis, RowSendsOnlyKeyCodesThatFitAByte) {
  // Codes outside 1..255 send nothing; the click still goes (with no click
  // such a row is unbound, see HookDecision).
  struct Case {
    const char* name;
    std::int32_t code;
    Words injected;
  };
  const Case cases[] = {
      {"code 0 sends nothing", 0, {"left down", "left up"}},
      {"code -1 sends nothing", -1, {"left down", "left up"}},
      {"code 255 is sent", 255, {"key 255 down", "key 255 up", "left down", "left up"}},
      {"code 256 does not fit a byte", 256, {"left down", "left up"}},
      {"code 321 is not sent as its low byte 65", 321, {"left down", "left up"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.bind(1, c.code, ActionLeftClick);
    EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S") << "the click binds the row";
    EXPECT_EQ(r.injected(), c.injected);
  }
}

TEST(Synthesis, ClickIsDownAndUpWithTheProgramsSignature) {
  for (auto button : {engine::ClickButton::Left, engine::ClickButton::Right}) {
    const bool left = button == engine::ClickButton::Left;
    SCOPED_TRACE(left ? "left" : "right");
    EngineRig r;
    r.synthesis.sendClick(button);
    // injected() spells out a missing signature as "unsigned".
    const std::string name = left ? "left" : "right";
    EXPECT_EQ(r.injected(), (Words{name + " down", name + " up"}));
    EXPECT_EQ(r.delivered(), (Words{name + " down (own)", name + " up (own)"}));
  }
}

TEST(Synthesis, BypassKeyStateIsTheHighBit) {
  EngineRig r;
  EXPECT_FALSE(r.synthesis.isKeyDown(VK_LCONTROL_));
  r.input.setKeyDown(VK_LCONTROL_, true);
  EXPECT_TRUE(r.synthesis.isKeyDown(VK_LCONTROL_));
  EXPECT_FALSE(r.synthesis.isKeyDown(VK_LMENU_));
}

TEST(Synthesis, PerformMouseAction) {
  struct Case {
    const char* name;
    std::int32_t action;
    Words injected;
  };
  const Case cases[] = {
      {"none", ActionNone, {}},
      {"left click", ActionLeftClick, {"left down", "left up"}},
      {"right click", ActionRightClick, {"right down", "right up"}},
      {"double left click is two whole clicks", ActionDoubleLeft, {"left down", "left up", "left down", "left up"}},
      {"no selection (-1)", -1, {}},
      {"out of range 4", 4, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.learned(2, platform::WM_XBUTTONDOWN_, XButton1);
    r.bind(7, 0, c.action);
    r.feed({platform::WM_XBUTTONDOWN_, XButton1});
    EXPECT_EQ(r.injected(), c.injected);
  }
}

TEST(Synthesis, ClicksLeaveStartedAsItWas) {
  // Another program's hook, installed after the engine's, sees the program's
  // own clicks, at once and after a delay; the engine is neither stopped nor
  // started by them.
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "delayed" : "at once");
    EngineRig r;
    std::vector<bool> seen;
    r.start();
    r.input.addForeignHook([&](const MouseEvent& e) {
      if (e.ownInput) seen.push_back(r.engine.started());
      return HookVerdict::Pass;
    });
    r.delayClicks(delayed, 50);
    r.bind(0, 0, ActionRightClick);
    r.feed({platform::WM_LBUTTONDOWN_});
    r.advance(100);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(r.engine.started()) << "stays what it was";
    EXPECT_EQ(r.delivered(), (Words{"right down (own)", "right up (own)"}));
  }
}

}  // namespace
}  // namespace quorvane::testing

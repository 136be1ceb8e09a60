// How a row presses its key: tap, hold or repeat, with modifiers added, the
// rows of the game in front, and the ledger that lets no key stay down.
// Scenarios at explicit times.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionLeftClick;
using engine::ActionNone;
using engine::PressMode;
using Words = std::vector<std::string>;

constexpr std::int32_t KeyQ = 'Q';  // 81

struct Input {
  const char* name;
  int row;
  MouseStep press;
  MouseStep release;
  bool hasRelease;  // a wheel notch has none: every mode taps there
};
const Input Inputs[] = {
    {"button", 1, {WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}, true},
    {"side button", 5, {WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONUP_, XButton1}, true},
    {"wheel", 3, {WM_MOUSEWHEEL_, NotchUp}, {WM_MOUSEMOVE_}, false},
};

struct Ending {
  const char* name;
  std::function<void(EngineRig&, const Input&)> act;
};
const Ending Endings[] = {
    {"the button's release", [](EngineRig& r, const Input& in) { r.feed(in.release); }},
    {"another window in front", [](EngineRig& r, const Input&) { r.setGate(false, 0x300); }},
    {"the gate closes", [](EngineRig& r, const Input&) { r.setGate(false); }},
    {"stop", [](EngineRig& r, const Input&) { r.engine.stop(); }},
    {"learning starts", [](EngineRig& r, const Input&) { r.engine.beginLearning(2, r.now()); }},
    {"exit",
     [](EngineRig& r, const Input&) {
       // As the mapping thread shuts down.
       r.engine.endLearning();
       r.engine.stop();
       r.engine.forgetPresses();
     }},
    {"a fresh hook", [](EngineRig& r, const Input&) { r.engine.releaseAll(); }},
};

// Pressed at 0 with a 50 ms repeat, ended at 120: what the system got.
Words Expected(PressMode mode, const Input& in) {
  if (!in.hasRelease || mode == PressMode::Tap) return {"0 key 81 down", "0 key 81 up"};
  if (mode == PressMode::Hold) return {"0 key 81 down", "120 key 81 up"};
  return {"0 key 81 down", "0 key 81 up", "50 key 81 down", "50 key 81 up", "100 key 81 down", "100 key 81 up"};
}

TEST(PressModes, EveryModeOnEveryInputEndsWithNothingHeld) {
  for (const PressMode mode : {PressMode::Tap, PressMode::Hold, PressMode::Repeat}) {
    for (const Input& in : Inputs) {
      for (const Ending& end : Endings) {
        SCOPED_TRACE(std::string(in.name) + ", mode " + std::to_string(static_cast<int>(mode)) + ", " + end.name);
        EngineRig r;
        r.start();
        r.learned(0, WM_XBUTTONDOWN_, XButton1);
        r.config.rows[static_cast<std::size_t>(in.row)].mode = mode;
        r.bind(in.row, KeyQ, ActionNone);
        EXPECT_EQ(RunTimed(r, {At(0, in.press), At(120, [&](EngineRig& rig) { end.act(rig, in); })}, 1000),
                  Expected(mode, in));
        EXPECT_TRUE(r.engine.heldKeys().empty());
        EXPECT_FALSE(r.input.keyState(KeyQ) & 0x8000) << "the system sees the key up";
        if (!r.engine.learning().active) EXPECT_EQ(r.engine.nextDeadline(), std::nullopt) << "no stroke left to come";
      }
    }
  }
}

TEST(PressModes, TheReleaseStillGoesWithItsPressAfterAnEarlyEnd) {
  // Ended early, the key is up at once; the button's release is still
  // swallowed with its press and sends nothing more.
  EngineRig r;
  r.start();
  r.config.rows[1].mode = PressMode::Hold;
  r.bind(1, KeyQ, ActionNone);
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  r.setGate(false, 0x300);
  EXPECT_EQ(r.feed({WM_RBUTTONUP_}), "S");
  EXPECT_EQ(r.injected(), (Words{"key 81 down", "key 81 up"}));
}

TEST(PressModes, TheClickAndItsDelayWorkAtThePressInEveryMode) {
  for (const PressMode mode : {PressMode::Tap, PressMode::Hold, PressMode::Repeat}) {
    SCOPED_TRACE(static_cast<int>(mode));
    EngineRig r;
    r.start();
    r.config.repeatMs = 100;
    r.config.rows[1].mode = mode;
    r.delayClicks(true, 30);
    r.bind(1, KeyQ, ActionLeftClick);
    const Words out = RunTimed(r, {At(0, {WM_RBUTTONDOWN_}), At(150, {WM_RBUTTONUP_})}, 500);
    const Words clickAt30{"30 left down", "30 left up"};
    EXPECT_NE(std::search(out.begin(), out.end(), clickAt30.begin(), clickAt30.end()), out.end());
    EXPECT_EQ(std::count(out.begin(), out.end(), "30 left down"), 1);
  }
}

TEST(PressModes, RepeatStrokesComeEveryRepeatIntervalWithinItsBounds) {
  const std::pair<int, Words> cases[] = {
      {50, {"0 key 81 down", "0 key 81 up", "50 key 81 down", "50 key 81 up", "100 key 81 down", "100 key 81 up"}},
      {100, {"0 key 81 down", "0 key 81 up", "100 key 81 down", "100 key 81 up"}},
      {5,
       {"0 key 81 down", "0 key 81 up", "20 key 81 down", "20 key 81 up", "40 key 81 down", "40 key 81 up",
        "60 key 81 down", "60 key 81 up", "80 key 81 down", "80 key 81 up", "100 key 81 down",
        "100 key 81 up"}},                       // below 20 counts as 20
      {5000, {"0 key 81 down", "0 key 81 up"}},  // above 1000 counts as 1000
  };
  for (const auto& [every, expected] : cases) {
    SCOPED_TRACE(every);
    EngineRig r;
    r.start();
    r.config.repeatMs = every;
    r.config.rows[1].mode = PressMode::Repeat;
    r.bind(1, KeyQ, ActionNone);
    EXPECT_EQ(RunTimed(r, {At(0, {WM_RBUTTONDOWN_}), At(110, {WM_RBUTTONUP_})}, 3000), expected);
  }
}

TEST(PressModes, ALateWakeUpGivesOneStrokeNotABurst) {
  EngineRig r;
  r.start();
  r.config.rows[1].mode = PressMode::Repeat;
  r.bind(1, KeyQ, ActionNone);
  r.feed({WM_RBUTTONDOWN_});
  r.clock.advance(400);  // the thread was held up: no wake-up in between
  r.engine.advance(r.now());
  EXPECT_EQ(r.timeline(), (Words{"0 key 81 down", "0 key 81 up", "400 key 81 down", "400 key 81 up"}));
  EXPECT_EQ(r.engine.nextDeadline(), 450 * engine::MicrosPerMs);
}

struct ComboCase {
  const char* name;
  std::uint8_t mods;
  std::int32_t key;
  PressMode mode;
  Words expected;  // pressed at 0, released at 70, 50 ms repeat
};

TEST(KeyCombinations, ModifiersGoDownInOrderAndComeUpInReverse) {
  using engine::ModAlt;
  using engine::ModCtrl;
  using engine::ModShift;
  using engine::ModWin;
  const ComboCase cases[] = {
      {"Ctrl+Q tapped",
       ModCtrl,
       KeyQ,
       PressMode::Tap,
       {"0 key 162 down", "0 key 81 down", "0 key 81 up", "0 key 162 up"}},
      {"all four tapped",
       ModCtrl | ModShift | ModAlt | ModWin,
       KeyQ,
       PressMode::Tap,
       {"0 key 162 down", "0 key 160 down", "0 key 164 down", "0 key 91 down", "0 key 81 down", "0 key 81 up",
        "0 key 91 up", "0 key 164 up", "0 key 160 up", "0 key 162 up"}},
      {"Shift+Alt held",
       ModShift | ModAlt,
       KeyQ,
       PressMode::Hold,
       {"0 key 160 down", "0 key 164 down", "0 key 81 down", "70 key 81 up", "70 key 164 up", "70 key 160 up"}},
      {"Ctrl+Q repeated: Ctrl stays down",
       ModCtrl,
       KeyQ,
       PressMode::Repeat,
       {"0 key 162 down", "0 key 81 down", "0 key 81 up", "50 key 81 down", "50 key 81 up", "70 key 162 up"}},
      {"a Ctrl key with Ctrl added presses Ctrl once", ModCtrl, 0x11, PressMode::Tap, {"0 key 17 down", "0 key 17 up"}},
      {"unknown bits count for nothing", 0xF0, KeyQ, PressMode::Tap, {"0 key 81 down", "0 key 81 up"}},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.config.rows[1].mods = c.mods;
    r.config.rows[1].mode = c.mode;
    r.bind(1, c.key, ActionNone);
    EXPECT_EQ(RunTimed(r, {At(0, {WM_RBUTTONDOWN_}), At(70, {WM_RBUTTONUP_})}, 500), c.expected);
    EXPECT_TRUE(r.engine.heldKeys().empty());
  }
}

TEST(KeyCombinations, AModifierTwoRowsHoldGoesUpWithTheLast) {
  EngineRig r;
  r.start();
  r.config.rows[0].mods = r.config.rows[1].mods = engine::ModCtrl;
  r.config.rows[0].mode = r.config.rows[1].mode = PressMode::Hold;
  r.bind(0, 'A', ActionNone);
  r.bind(1, 'B', ActionNone);
  RunTimed(r, {At(0, {WM_LBUTTONDOWN_}), At(10, {WM_RBUTTONDOWN_}), At(20, {WM_LBUTTONUP_}), At(30, {WM_RBUTTONUP_})},
           100);
  EXPECT_EQ(r.timeline(), (Words{"0 key 162 down", "0 key 65 down", "10 key 66 down", "20 key 65 up", "30 key 66 up",
                                 "30 key 162 up"}));
}

TEST(KeyCombinations, AKeyTwoButtonsHoldGoesUpAsItWentDown) {
  // Real scan codes switched between the two presses: whichever button lets
  // go last, the key and its Ctrl go up in the form they went down in, or a
  // game reading scan codes would keep them down.
  struct Case {
    const char* name;
    bool firstReal;
    Words expected;
  };
  const Case cases[] = {
      {"pressed first without scan codes", false, {"0 key 162 down", "0 key 81 down", "30 key 81 up", "30 key 162 up"}},
      {"pressed first with scan codes",
       true,
       {"0 key 162 down scan 29", "0 key 81 down scan 16", "30 key 81 up scan 16", "30 key 162 up scan 29"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.config.rows[0].mods = r.config.rows[1].mods = engine::ModCtrl;
    r.config.rows[0].mode = r.config.rows[1].mode = PressMode::Hold;
    r.config.realScanCodes = c.firstReal;
    r.bind(0, KeyQ, ActionNone);
    r.bind(1, KeyQ, ActionNone);
    const auto flip = [&c](EngineRig& rig) {
      rig.config.realScanCodes = !c.firstReal;
      rig.push();
    };
    EXPECT_EQ(RunTimed(r,
                       {At(0, {WM_LBUTTONDOWN_}), At(10, flip), At(10, {WM_RBUTTONDOWN_}), At(20, {WM_LBUTTONUP_}),
                        At(30, {WM_RBUTTONUP_})},
                       100),
              c.expected);
    EXPECT_TRUE(r.engine.heldKeys().empty());
  }
}

TEST(KeyCombinations, TheProgramsOwnModifierIsNotTheBypass) {
  // Holding Ctrl+A, the key state shows Ctrl down: that Ctrl is the
  // program's, and the other button still maps. The player's own Alt still
  // counts.
  EngineRig r;
  r.start();
  r.config.rows[0].mods = engine::ModCtrl;
  r.config.rows[0].mode = PressMode::Hold;
  r.bind(0, 'A', ActionNone);
  r.bind(1, 'B', ActionNone);
  EXPECT_EQ(r.feed({WM_LBUTTONDOWN_}), "S");
  ASSERT_TRUE(r.input.asyncKeyState(VK_LCONTROL_) & 0x8000);
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "SS");
  r.input.setKeyDown(VK_LMENU_, true);
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "PP");
  r.input.setKeyDown(VK_LMENU_, false);
  EXPECT_EQ(r.feed({WM_LBUTTONUP_}), "S");
  r.input.setKeyDown(VK_LCONTROL_, true);  // now the player's own
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "PP");
}

TEST(GameRows, TheRowsOfTheGameInFrontApplyFromTheNextEvent) {
  EngineRig r;
  r.start();
  r.bind(1, 'M', ActionNone);
  engine::RowSet own;
  own.rows[1].key.code = 'G';
  own.rows[1].mode = PressMode::Hold;
  own.delayClick = true;
  own.delay = 40;
  own.rows[1].action = ActionLeftClick;
  r.config.games["game.exe"] = own;
  r.push();
  const auto front = [&r](std::uintptr_t window, const char* game) {
    r.engine.setForeground({window, true, {0, 0, 1920, 1080}, game});
  };
  const Words out = RunTimed(r,
                             {At(0, {WM_RBUTTONDOWN_}), At(10, {WM_RBUTTONUP_}),  // main rows
                              At(20, [&](EngineRig&) { front(0x200, "game.exe"); }), At(30, {WM_RBUTTONDOWN_}),
                              At(40, [&](EngineRig&) { front(0x300, "other.exe"); }),  // its key goes up
                              At(50, {WM_RBUTTONUP_}), At(60, {WM_RBUTTONDOWN_}), At(70, {WM_RBUTTONUP_})},
                             500);
  EXPECT_EQ(out,
            (Words{"0 key 77 down", "0 key 77 up", "30 key 71 down", "40 key 71 up", "60 key 77 down", "60 key 77 up"}))
      << "the game's click waited for its delay and was dropped with the switch";
  EXPECT_EQ(r.engine.rows().rows[1].key.code, 'M');
}

TEST(GameRows, AGamesOwnRowsCountInAllWindowsToo) {
  // The engine does not know the mode: a game in front that has rows uses
  // them, whichever rule let it in.
  EngineRig r;
  r.start();
  engine::RowSet own;
  own.rows[1].key.code = 'G';
  r.config.games["game.exe"] = own;
  r.bind(1, 'M', ActionNone);
  r.engine.setForeground({0x200, true, {0, 0, 1920, 1080}, "game.exe"});
  r.feed({WM_RBUTTONDOWN_});
  EXPECT_EQ(r.injected(), (Words{"key 71 down", "key 71 up"}));
}

}  // namespace
}  // namespace quorvane::testing

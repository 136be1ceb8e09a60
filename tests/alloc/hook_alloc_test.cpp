// The hook runs for every mouse event on the desktop: none of its paths may
// allocate memory, neither the first time nor later.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "counting_input.h"
#include "counting_new.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionDoubleLeft;
using engine::ActionLeftClick;
using engine::ActionNone;
using engine::ActionRightClick;

struct Event {
  std::uint32_t message;
  std::int32_t data = 0;
};

constexpr std::uintptr_t Game = 0x100;

// The hook's quick look at the window in front: always the game.
struct CountingProbe : engine::ForegroundProbe {
  std::uintptr_t foregroundWindow() override {
    ++asked;
    return Game;
  }
  long asked = 0;
};

// The engine as the mapping thread holds it: started, the game in front.
struct Rig {
  CountingInput input;
  engine::InputSynthesis synthesis{input};
  engine::MappingEngine engine{synthesis, synthesis};
  engine::EngineConfig config;
  CountingProbe gate;
  engine::Micros now = 0;
  int learningEnds = 0;

  Rig() {
    input.installMouseHook(engine);
    engine.start();
    engine.setForeground({Game, true, {0, 0, 1920, 1080}, {}});
  }

  void bind(int row, std::int32_t key, std::int32_t action) {
    config.rows[static_cast<std::size_t>(row)].key.code = key;
    config.rows[static_cast<std::size_t>(row)].action = action;
    engine.configure(config);
  }
  void learned(int slot, std::int32_t message, std::int32_t button) {
    engine::SideKeys keys = engine.sideKeys();
    keys[static_cast<std::size_t>(slot)] = {message, button};
    engine.setSideKeys(keys);
  }
  void feed(const Event& e) {
    MouseEvent event;
    event.message = e.message;
    event.mouseData = e.data;
    event.at = now;
    input.deliver(event);
  }
};

struct AllocCase {
  const char* name;
  void (*arrange)(Rig&);
  std::vector<Event> events;  // fed in turn, many times over
  void (*reset)(Rig&);        // between rounds, outside the count
  bool (*tookThePath)(const Rig&);
};

void Nothing(Rig&) {}
constexpr int Rounds = 100;

TEST(HookAllocation, NoPathAllocates) {
  const AllocCase cases[] = {
      {"mouse move passes",
       Nothing,
       {{WM_MOUSEMOVE_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == Rounds && r.input.keys == 0; }},
      {"unbound button passes early",
       [](Rig& r) { r.bind(0, 300, 4); },
       {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == 2 * Rounds && r.input.keys == 0; }},
      {"gate closed passes",
       [](Rig& r) {
         r.bind(0, 'A', ActionNone);
         r.engine.setForeground({Game, false, {0, 0, 1920, 1080}, {}});
       },
       {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == 2 * Rounds && r.input.keys == 0; }},
      {"bypass key held passes",
       [](Rig& r) {
         r.input.down[VK_LCONTROL_] = true;
         r.bind(0, 'A', ActionNone);
       },
       {{WM_LBUTTONDOWN_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == Rounds && r.input.keys == 0; }},
      {"window in front asked, bound button swallowed",
       [](Rig& r) {
         r.engine.setForegroundProbe(&r.gate);
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.gate.asked == Rounds && r.input.passed == 0; }},  // the release goes by its press
      {"bound button swallowed, key and click injected",
       [](Rig& r) { r.bind(1, 'B', ActionLeftClick); },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       // The own clicks came back through the hook and passed.
       [](const Rig& r) { return r.input.keys > 0 && r.input.clicks > 0 && r.input.passed == r.input.clicks; }},
      {"double left click injected",
       [](Rig& r) { r.bind(2, 0, ActionDoubleLeft); },
       {{WM_MBUTTONDOWN_}, {WM_MBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.clicks == 4 * Rounds && r.input.passed == r.input.clicks; }},
      {"delayed click armed",
       [](Rig& r) {
         r.config.delayClick = true;
         r.config.delay = 200;
         r.bind(0, 'A', ActionRightClick);
       },
       {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys > 0 && r.input.clicks == 0 && r.engine.clickPending(0); }},
      {"wheel fires and latches",
       [](Rig& r) {
         r.config.wheelLatch = true;
         r.bind(3, 'D', ActionNone);
       },
       {{WM_MOUSEWHEEL_, 120 << 16}, {WM_MOUSEWHEEL_, 120 << 16}},
       // A second later the latch is over.
       [](Rig& r) { r.engine.advance(r.now += engine::WheelLatchTime); },
       [](const Rig& r) {
         return r.input.keys == 2 * Rounds; /* one stroke a round: the second notch is latched */
       }},
      {"side key matched by button value, its release swallowed",
       [](Rig& r) {
         r.learned(0, WM_XBUTTONDOWN_, 0x10000);
         r.learned(1, WM_XBUTTONDOWN_, 0x20000);
         r.bind(6, 'G', ActionNone);
       },
       {{WM_XBUTTONDOWN_, 0x20000}, {WM_XBUTTONUP_, 0x20000}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 2 * Rounds && r.input.passed == 0; }},
      {"side key with an unknown button value passes",
       [](Rig& r) {
         r.learned(0, WM_XBUTTONDOWN_, 0x10000);
         r.bind(5, 'F', ActionNone);
       },
       {{WM_XBUTTONDOWN_, 0x30000}},
       Nothing,
       [](const Rig& r) { return r.input.passed == Rounds && r.input.keys == 0; }},
      {"learning captures a side button",
       [](Rig& r) { r.engine.beginLearning(2, r.now); },
       {{WM_XBUTTONDOWN_, 0x10000}},
       [](Rig& r) {
         r.learningEnds += r.engine.learning().active ? 0 : 1;
         r.engine.beginLearning(2, r.now);
       },
       [](const Rig& r) { return r.learningEnds == Rounds; }},
      {"learning passes a side release by",
       [](Rig& r) {
         r.learned(0, WM_XBUTTONDOWN_, 0x10000);
         r.engine.beginLearning(2, r.now);
       },
       {{WM_XBUTTONUP_, 0x10000}},
       Nothing,
       [](const Rig& r) { return r.engine.learning().active && r.input.passed == Rounds; }},
      {"hold with every modifier: down at the press, up at the release",
       [](Rig& r) {
         r.config.rows[1].mode = engine::PressMode::Hold;
         r.config.rows[1].mods = engine::AllMods;
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 10 * Rounds && r.engine.heldKeys().empty(); }},
      {"repeat with a modifier: a stroke at the press, the modifier up at the release",
       [](Rig& r) {
         r.config.rows[1].mode = engine::PressMode::Repeat;
         r.config.rows[1].mods = engine::ModCtrl;
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 4 * Rounds && r.engine.heldKeys().empty(); }},
      {"long-press row released early: the tap at the release",
       [](Rig& r) {
         r.config.rows[1].longKey = 'L';
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 2 * Rounds && r.engine.heldKeys().empty(); }},
      {"double-press row pressed twice: the double key, no tap",
       [](Rig& r) {
         r.config.rows[1].doubleKey = 'D';
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}, {WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 2 * Rounds && r.engine.heldKeys().empty(); }},
      {"press time: the tap held, up at its deadline",
       [](Rig& r) {
         r.config.tapMs = 40;
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       [](Rig& r) { r.engine.advance(r.now += 100 * engine::MicrosPerMs); },
       [](const Rig& r) { return r.input.keys == 2 * Rounds && r.engine.heldKeys().empty(); }},
      {"a game's own rows in front",
       [](Rig& r) {
         engine::RowSet own;
         own.rows[1].key.code = 'G';
         r.config.games["game.exe"] = own;
         r.bind(1, 'B', ActionNone);
         r.engine.setForeground({Game, true, {0, 0, 1920, 1080}, "game.exe"});
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys == 2 * Rounds; }},
      {"a press outside the window in front passes",
       [](Rig& r) {
         r.bind(1, 'B', ActionNone);
         r.engine.setForeground({Game, true, {100, 100, 200, 200}, {}});
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == 2 * Rounds && r.input.keys == 0; }},
      {"a release whose press was swallowed, with the gate closed since",
       [](Rig& r) { r.bind(1, 'B', ActionNone); },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.passed == 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.arrange(rig);
    long allocated = 0;
    for (int round = 0; round < Rounds; ++round) {
      const long before = AllocationCount();
      for (const Event& e : c.events) rig.feed(e);
      allocated += AllocationCount() - before;
      c.reset(rig);
    }
    EXPECT_EQ(allocated, 0) << "allocations over " << Rounds << " rounds";
    EXPECT_TRUE(c.tookThePath(rig)) << "the case did not exercise the path it names";
  }
}

TEST(HookAllocation, CounterSeesAnAllocation) {
  // Guards the proof itself: a counter that never counts would pass anything.
  const long before = AllocationCount();
  void* p = ::operator new(16);
  EXPECT_EQ(AllocationCount(), before + 1);
  ::operator delete(p);
}

}  // namespace
}  // namespace quorvane::testing

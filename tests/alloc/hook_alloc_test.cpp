// The hook runs for every mouse event on the desktop: none of its paths may
// allocate memory, neither the first time nor later.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "counting_input.h"
#include "counting_new.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "mapping/row_delay_timers.h"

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

// The window in front always just moved to a target.
struct MovingGate : engine::ForegroundGate {
  std::optional<bool> decisionIfForegroundMoved() override {
    ++asked;
    return true;
  }
  long asked = 0;
};

// The engine as the window holds it, with the real delay timers (no timer
// host: they only take their interval and start).
struct Rig : engine::LearningListener {
  CountingInput input;
  engine::InputSynthesis synthesis{input};
  mapping::RowDelayTimers delays;
  engine::MappingEngine engine{synthesis, synthesis, delays};
  engine::EngineConfig config;
  MovingGate gate;
  int learningEnds = 0;

  Rig() {
    engine.setLearningListener(this);
    input.installMouseHook(engine);
    engine.start();
    engine.updateGate(true);
  }
  void learningEnded(int) override { ++learningEnds; }

  void bind(int row, std::int32_t key, std::int32_t action) {
    config.keyCodes[static_cast<std::size_t>(row)] = key;
    config.actions[static_cast<std::size_t>(row)] = action;
    engine.configure(config);
    engine.takeOverActions();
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
         r.engine.updateGate(false);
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
         r.engine.setForegroundGate(&r.gate);
         r.bind(1, 'B', ActionNone);
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.gate.asked == 2 * Rounds && r.input.passed == 0; }},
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
         r.config.delayMs = 200;
         r.bind(0, 'A', ActionRightClick);
       },
       {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}},
       Nothing,
       [](const Rig& r) { return r.input.keys > 0 && r.input.clicks == 0 && r.delays.timer(0).enabled(); }},
      {"wheel fires and latches",
       [](Rig& r) {
         r.config.wheelLatch = true;
         r.bind(3, 'D', ActionNone);
       },
       {{WM_MOUSEWHEEL_, 120 << 16}, {WM_MOUSEWHEEL_, 120 << 16}},
       // The 400 ms tick releases the latch on its third round.
       [](Rig& r) {
         for (int tick = 0; tick < 3; ++tick) r.engine.tick();
       },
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
       [](Rig& r) { r.engine.beginLearning(2); },
       {{WM_XBUTTONDOWN_, 0x10000}},
       [](Rig& r) { r.engine.beginLearning(2); },
       [](const Rig& r) { return r.learningEnds == Rounds; }},
      {"learning passes a side release by",
       [](Rig& r) {
         r.learned(0, WM_XBUTTONDOWN_, 0x10000);
         r.engine.beginLearning(2);
       },
       {{WM_XBUTTONUP_, 0x10000}},
       Nothing,
       [](const Rig& r) { return r.learningEnds == 0 && r.engine.learning().active && r.input.passed == Rounds; }},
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

// The hook runs for every mouse event on the desktop: none of its paths may
// allocate memory, neither the first time nor later.
#include <gtest/gtest.h>

#include <vector>

#include "counting_input.h"
#include "counting_new.h"
#include "engine/mLowLevelMouHook.h"
#include "platform/forms/check_box.h"
#include "platform/forms/timer.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;

struct Event {
  std::uint32_t message;
  std::int32_t data = 0;
};

struct Rig {
  CountingInput input;
  forms::CheckBox chkWaitTime{"chkWaitTime"};
  forms::CheckBox chkWheelReset{"chkWheelReset"};
  std::vector<std::unique_ptr<forms::Timer>> timers;
  int timerCustomRuns = 0;

  Rig() {
    hook::ResetEngineState();
    hook::Host.input = &input;
    hook::Host.chkWaitTime = &chkWaitTime;
    hook::Host.chkWheelReset = &chkWheelReset;
    hook::Host.svWaitTimeValue = [] { return 200.0; };
    for (int i = 0; i < hook::RowCount; ++i) {
      timers.push_back(std::make_unique<forms::Timer>("TimerDelay", i));
      hook::Host.TimerDelay[i] = timers.back().get();
    }
    hook::Host.runTimerCustom = [this] {
      ++timerCustomRuns;
      hook::RestoreOtherExtKeys(hook::LearnSlot);
      hook::IsLearning = false;
    };
    hook::InstallMouseHook();
    hook::IsStarted = true;
    hook::TargetActive = true;
  }
  ~Rig() { hook::ResetEngineState(); }

  void feed(const Event& e) {
    HookRecord record;
    record.mouseData = e.data;
    hook::MouseHookProc(0, e.message, reinterpret_cast<std::intptr_t>(&record));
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

TEST(HookAllocation, NoPathAllocates) {
  const AllocCase cases[] = {
      {"mouse move passes", Nothing, {{WM_MOUSEMOVE_}}, Nothing,
       [](const Rig& r) { return r.input.passed > 0 && r.input.keys == 0; }},
      {"gate closed passes", [](Rig&) { hook::TargetActive = false; }, {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}, Nothing,
       [](const Rig& r) { return r.input.passed > 0 && r.input.keys == 0; }},
      {"bypass key held passes",
       [](Rig& r) {
         r.input.down[VK_LCONTROL_] = true;
         hook::RowKeyCode[0] = 'A';
       },
       {{WM_LBUTTONDOWN_}}, Nothing, [](const Rig& r) { return r.input.passed > 0 && r.input.keys == 0; }},
      {"bound button swallowed, key and click injected",
       [](Rig&) {
         hook::RowKeyCode[1] = 'B';
         hook::RowMouseAction[1] = hook::ActionLeftClick;
       },
       {{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}, Nothing,
       // The own clicks came back through the hook and passed.
       [](const Rig& r) { return r.input.keys > 0 && r.input.clicks > 0 && r.input.passed == r.input.clicks; }},
      {"double left click injected",
       [](Rig&) { hook::RowMouseAction[2] = hook::ActionDoubleLeft; }, {{WM_MBUTTONDOWN_}, {WM_MBUTTONUP_}}, Nothing,
       [](const Rig& r) { return r.input.clicks > 0 && r.input.clicks % 4 == 0; }},
      {"delayed click armed",
       [](Rig& r) {
         r.chkWaitTime.setValue(1);
         hook::RowKeyCode[0] = 'A';
         hook::RowMouseAction[0] = hook::ActionRightClick;
       },
       {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}, Nothing,
       [](const Rig& r) { return r.input.keys > 0 && r.input.clicks == 0 && r.timers[0]->enabled(); }},
      {"wheel fires and latches",
       [](Rig& r) {
         r.chkWheelReset.setValue(1);
         hook::RowKeyCode[3] = 'D';
       },
       {{WM_MOUSEWHEEL_, 120 << 16}, {WM_MOUSEWHEEL_, 120 << 16}}, [](Rig&) { hook::WheelUpLatched = false; },
       [](const Rig& r) { return r.input.keys == 200; /* one stroke a round: the second notch is latched */ }},
      {"side key matched by button value",
       [](Rig&) {
         hook::ExtKeyMessage[0] = hook::ExtKeyMessage[1] = WM_XBUTTONDOWN_;
         hook::ExtKeyButton[0] = 0x10000;
         hook::ExtKeyButton[1] = 0x20000;
         hook::RowKeyCode[6] = 'G';
       },
       {{WM_XBUTTONDOWN_, 0x20000}, {WM_XBUTTONUP_, 0x20000}}, Nothing,
       [](const Rig& r) { return r.input.keys > 0; }},
      {"side key with an unknown button value passes",
       [](Rig&) {
         hook::ExtKeyMessage[0] = WM_XBUTTONDOWN_;
         hook::ExtKeyButton[0] = 0x10000;
         hook::RowKeyCode[5] = 'F';
       },
       {{WM_XBUTTONDOWN_, 0x30000}}, Nothing, [](const Rig& r) { return r.input.passed > 0 && r.input.keys == 0; }},
      {"learning captures a side button",
       [](Rig&) {
         hook::SaveOtherExtKeys(2);
         hook::LearnSlot = 2;
         hook::IsLearning = true;
       },
       {{WM_XBUTTONDOWN_, 0x10000}},
       [](Rig&) {
         hook::ExtKeyMessage[2] = hook::ExtKeyButton[2] = 0;
         hook::SaveOtherExtKeys(2);
         hook::IsLearning = true;
       },
       [](const Rig& r) { return r.timerCustomRuns == 100; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    c.arrange(rig);
    long allocated = 0;
    for (int round = 0; round < 100; ++round) {
      const long before = AllocationCount();
      for (const Event& e : c.events) rig.feed(e);
      allocated += AllocationCount() - before;
      c.reset(rig);
    }
    EXPECT_EQ(allocated, 0) << "allocations over 100 rounds";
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

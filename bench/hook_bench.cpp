// Time the mouse hook takes per event: it sits in the path of every mouse
// event on the desktop. The input platform only counts (the program's own
// clicks still come back through the hook), so the figures are the hook's.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/alloc/counting_input.h"
#include "engine/mLowLevelMouHook.h"
#include "platform/forms/check_box.h"
#include "platform/forms/timer.h"

namespace {

namespace hook = quorvane::mLowLevelMouHook;
using namespace quorvane::platform;

class Rig {
 public:
  Rig() {
    hook::ResetEngineState();
    hook::Host.input = &input_;
    hook::Host.chkWaitTime = &chkWaitTime_;
    hook::Host.chkWheelReset = &chkWheelReset_;
    hook::Host.svWaitTimeValue = [] { return 200.0; };
    for (int i = 0; i < hook::RowCount; ++i) {
      timers_.push_back(std::make_unique<quorvane::forms::Timer>("TimerDelay", i));
      hook::Host.TimerDelay[i] = timers_.back().get();
    }
    hook::InstallMouseHook();
    hook::IsStarted = true;
    hook::TargetActive = true;
  }
  ~Rig() { hook::ResetEngineState(); }

  std::intptr_t feed(std::uint32_t message, std::int32_t data = 0) {
    record_.mouseData = data;
    return hook::MouseHookProc(0, message, reinterpret_cast<std::intptr_t>(&record_));
  }
  const quorvane::testing::CountingInput& input() const { return input_; }

 private:
  quorvane::testing::CountingInput input_;
  quorvane::forms::CheckBox chkWaitTime_{"chkWaitTime"};
  quorvane::forms::CheckBox chkWheelReset_{"chkWheelReset"};
  std::vector<std::unique_ptr<quorvane::forms::Timer>> timers_;
  HookRecord record_;
};

void MovePasses(benchmark::State& state) {
  Rig rig;
  for (int row = 0; row < hook::RowCount; ++row) hook::RowKeyCode[row] = 'A' + row;
  for (auto _ : state) benchmark::DoNotOptimize(rig.feed(WM_MOUSEMOVE_));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MovePasses);

// Right button bound to B plus a left click: the press is swallowed, the key
// stroke and the click are injected and the click's two events pass back
// through the hook; the release is swallowed too.
void BoundButtonSwallowedAndInjects(benchmark::State& state) {
  Rig rig;
  hook::RowKeyCode[1] = 'B';
  hook::RowMouseAction[1] = hook::ActionLeftClick;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONDOWN_));
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONUP_));
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["clicks"] = static_cast<double>(rig.input().clicks);
}
BENCHMARK(BoundButtonSwallowedAndInjects);

// Two slots share the side-button message; the second is found by its button value.
void SideKeyMatchedByButtonValue(benchmark::State& state) {
  Rig rig;
  hook::ExtKeyMessage[0] = hook::ExtKeyMessage[1] = WM_XBUTTONDOWN_;
  hook::ExtKeyButton[0] = 0x10000;
  hook::ExtKeyButton[1] = 0x20000;
  hook::RowKeyCode[6] = 'G';
  for (auto _ : state) benchmark::DoNotOptimize(rig.feed(WM_XBUTTONDOWN_, 0x20000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SideKeyMatchedByButtonValue);

}  // namespace

BENCHMARK_MAIN();

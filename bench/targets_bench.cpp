// Cost of the target gate's decision: on the user-interface thread after a
// window switch (one process query, the verdict remembered), and inside the
// mouse hook when the switch has not been reported yet (no query at all for
// a process seen before).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/sim/sim_desktop.h"
#include "targets/target_gate.h"

namespace {

using namespace quorvane;

struct TwoWindows {
  explicit TwoWindows(int targets) {
    std::vector<std::string> names;
    for (int i = 0; i < targets; ++i) names.push_back("Game" + std::to_string(i) + ".EXE");
    gate.setTargets(names);
    desktop.addProcess(7, {"C:\\Program Files\\Games\\game" + std::to_string(targets - 1) + ".exe", true});
    desktop.addProcess(8, {"C:\\Windows\\notepad.exe", true});
    sim::SimWindow w;
    w.processId = 7;
    game = desktop.addWindow(w);
    w.processId = 8;
    notes = desktop.addWindow(w);
  }
  sim::SimDesktop desktop;
  targets::TargetGate gate{desktop};
  platform::WindowId game = 0;
  platform::WindowId notes = 0;
};

void BM_GateDecideAfterSwitch(benchmark::State& state) {
  TwoWindows d(static_cast<int>(state.range(0)));
  bool front = false;
  for (auto _ : state) {
    d.desktop.activate((front = !front) ? d.game : d.notes);
    benchmark::DoNotOptimize(d.gate.decide());
  }
}
BENCHMARK(BM_GateDecideAfterSwitch)->Arg(1)->Arg(10)->Arg(100)->Arg(3000);

void BM_GateInsideTheHookAfterSwitch(benchmark::State& state) {
  TwoWindows d(static_cast<int>(state.range(0)));
  d.desktop.activate(d.game);
  d.gate.decide();
  d.desktop.activate(d.notes);
  d.gate.decide();
  bool front = false;
  for (auto _ : state) {
    d.desktop.activateUnreported((front = !front) ? d.game : d.notes);
    benchmark::DoNotOptimize(d.gate.decisionIfForegroundMoved());
  }
}
BENCHMARK(BM_GateInsideTheHookAfterSwitch)->Arg(1)->Arg(3000);

void BM_GateInsideTheHookUnchanged(benchmark::State& state) {
  TwoWindows d(1);
  d.desktop.activate(d.game);
  d.gate.decide();
  for (auto _ : state) benchmark::DoNotOptimize(d.gate.decisionIfForegroundMoved());
}
BENCHMARK(BM_GateInsideTheHookUnchanged);

}  // namespace

BENCHMARK_MAIN();

// Cost of the target gate's verdict on a window that has just come in front,
// on the mapping thread: one process query, the verdict remembered by
// process. The hook itself asks for no verdict.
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

void BM_GateVerdictAfterSwitch(benchmark::State& state) {
  TwoWindows d(static_cast<int>(state.range(0)));
  bool front = false;
  for (auto _ : state) benchmark::DoNotOptimize(d.gate.judge((front = !front) ? d.game : d.notes).target);
}
BENCHMARK(BM_GateVerdictAfterSwitch)->Arg(1)->Arg(10)->Arg(100)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();

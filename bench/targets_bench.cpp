// Cost of the gate's target test, which runs on every 400 ms tick and on
// every foreground switch while the mapping is on.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/mLowLevelMouHook.h"
#include "platform/sim/sim_system.h"
#include "shell/FrmMain.h"
#include "targets/mEnumWindows.h"

namespace {

using namespace quorvane;

void BM_IsForegroundTarget(benchmark::State& state) {
  mLowLevelMouHook::ResetEngineState();
  sim::SimSystem s;
  shell::FrmMain frm(s.system);
  s.forms.create(frm);
  const int targets = static_cast<int>(state.range(0));
  for (int i = 0; i < targets; ++i) frm.lstWindows.addItem("Game" + std::to_string(i) + ".EXE");
  s.desktop.addProcess(7, {"C:\\Program Files\\Games\\game" + std::to_string(targets - 1) + ".exe", true});
  sim::SimWindow w;
  w.processId = 7;
  w.title = "Game";
  s.desktop.activate(s.desktop.addWindow(w));
  frm.frmWind();  // the first call would create the picker; keep that out of the loop
  for (auto _ : state) benchmark::DoNotOptimize(mEnumWindows::IsForegroundTarget(frm));
  mLowLevelMouHook::ResetEngineState();
}
// The match is the last item: the whole list is compared.
BENCHMARK(BM_IsForegroundTarget)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();

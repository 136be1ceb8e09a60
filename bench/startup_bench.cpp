// The program's own start-up work with a long target list: the main window
// is made, its settings file read and every target put into the list, whose
// backend mirrors each item the way the Windows list box does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/shared/main_window_ui.h"
#include "platform/sim/sim_list_mirror.h"
#include "platform/sim/sim_system.h"
#include "shell/main_window.h"

namespace {

using namespace quorvane;

std::string SettingsWithTargets(int count) {
  std::string file = "[Quorvane]\r\nWindows=";
  for (int i = 0; i < count; ++i) file += "game" + std::to_string(i) + ".exe|";
  return file + "\r\n";
}

void BM_StartUpWithTargets(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string file = SettingsWithTargets(count);
  for (auto _ : state) {
    auto s = std::make_unique<sim::SimSystem>();
    s->profile.setFile("C:\\Games\\Quorvane\\Quorvane.ini", file);
    sim::SimListMirror mirror;
    auto mainWindow = std::make_unique<shell::MainWindow>(s->system);
    forms::ListBox& targetListBox = automation::FindControl<forms::ListBox>(*mainWindow, "targetListBox");
    targetListBox.attachPeer(&mirror);
    if (!mainWindow->Start() || targetListBox.listCount() != count) state.SkipWithError("the targets did not load");
    state.PauseTiming();
    targetListBox.attachPeer(nullptr);
    mainWindow.reset();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["targets"] = count;
}
BENCHMARK(BM_StartUpWithTargets)->Arg(1)->Arg(250)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

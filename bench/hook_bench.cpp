// Time the mouse hook takes per event: it sits in the path of every mouse
// event on the desktop. The input platform only counts (the program's own
// clicks still come back through the hook), so the figures are the engine's.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/alloc/counting_input.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"

namespace {

using namespace quorvane;
using namespace quorvane::platform;

// The engine as the window holds it: hook installed, started, gate open.
class Rig {
 public:
  Rig() {
    input_.installMouseHook(engine_);
    engine_.start();
    engine_.setForeground({1, true, {0, 0, 1920, 1080}, {}});
  }

  void bind(int row, std::int32_t key, std::int32_t action) {
    config_.rows[static_cast<std::size_t>(row)].key.code = key;
    config_.rows[static_cast<std::size_t>(row)].action = action;
    engine_.configure(config_);
  }
  void hold(int row, std::int32_t key, std::uint8_t mods) {
    config_.rows[static_cast<std::size_t>(row)].mode = engine::PressMode::Hold;
    config_.rows[static_cast<std::size_t>(row)].mods = mods;
    bind(row, key, engine::ActionNone);
  }
  void ownRows(const std::string& game, int row, std::int32_t key) {
    engine::RowSet own;
    own.rows[static_cast<std::size_t>(row)].key.code = key;
    config_.games[game] = own;
    engine_.configure(config_);
    engine_.setForeground({1, true, {0, 0, 1920, 1080}, game});
  }
  void learned(int slot, std::int32_t message, std::int32_t button) {
    engine::SideKeys keys = engine_.sideKeys();
    keys[static_cast<std::size_t>(slot)] = {message, button};
    engine_.setSideKeys(keys);
  }
  HookVerdict feed(std::uint32_t message, std::int32_t data = 0) {
    event_.message = message;
    event_.mouseData = data;
    return input_.deliver(event_);
  }
  const testing::CountingInput& input() const { return input_; }

 private:
  testing::CountingInput input_;
  engine::InputSynthesis synthesis_{input_};
  engine::MappingEngine engine_{synthesis_, synthesis_};
  engine::EngineConfig config_;
  MouseEvent event_;
};

void MovePasses(benchmark::State& state) {
  Rig rig;
  for (int row = 0; row < engine::RowCount; ++row) rig.bind(row, 'A' + row, engine::ActionNone);
  for (auto _ : state) benchmark::DoNotOptimize(rig.feed(WM_MOUSEMOVE_));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MovePasses);

// Right button bound to B plus a left click: the press is swallowed, the key
// stroke and the click are injected and the click's two events pass back
// through the hook; the release is swallowed too.
void BoundButtonSwallowedAndInjects(benchmark::State& state) {
  Rig rig;
  rig.bind(1, 'B', engine::ActionLeftClick);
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
  rig.learned(0, WM_XBUTTONDOWN_, 0x10000);
  rig.learned(1, WM_XBUTTONDOWN_, 0x20000);
  rig.bind(6, 'G', engine::ActionNone);
  for (auto _ : state) benchmark::DoNotOptimize(rig.feed(WM_XBUTTONDOWN_, 0x20000));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SideKeyMatchedByButtonValue);

// Right button held as Ctrl+Shift+B: four keys down at the press, four up at
// the release, all written in the ledger and taken out of it again.
void HoldWithModifiers(benchmark::State& state) {
  Rig rig;
  rig.hold(1, 'B', engine::ModCtrl | engine::ModShift);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONDOWN_));
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONUP_));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(HoldWithModifiers);

// A game with rows of its own is in front: its rows are found when it came
// in front, not per event.
void GameRowsInFront(benchmark::State& state) {
  Rig rig;
  rig.bind(1, 'B', engine::ActionNone);
  rig.ownRows("game.exe", 1, 'G');
  for (auto _ : state) {
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONDOWN_));
    benchmark::DoNotOptimize(rig.feed(WM_RBUTTONUP_));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(GameRowsInFront);

}  // namespace

BENCHMARK_MAIN();

// One frame of the busiest shipped level in the headless engine: every airplane flying a long route, every
// airport spawning and docking, the registry's and physics' contact checks running, the interface laid out and
// batched. Microseconds a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "busiest_level.h"

namespace {
void busiestLevelFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-level").string();
  Engine engine(options);
  LevelManager& manager = busiest::start(engine);
  GameplayObjects& objects = *engine.scene().findObjectOfType<GameplayObjects>();

  for (auto _ : state) engine.step();
  if (manager.gameIsOver()) state.SkipWithError("the level ended while it was measured");
  state.counters["airplanes"] = static_cast<double>(objects.airplanes.size());
  state.counters["airports"] = static_cast<double>(objects.airports.size());
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}
BENCHMARK(busiestLevelFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

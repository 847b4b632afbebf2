// One frame of the busiest shipped level in the headless engine: every airplane flying a long route, every
// airport spawning and docking, the registry's and physics' contact checks running, the interface laid out and
// batched (layouts: layout groups laid out a frame); and one frame of a level crowded with moving colliders beside it.
// Microseconds a frame, and heap allocations a frame (allocs, counted by a replaced operator new).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"

#include "allocation_count.h"
#include "busiest_level.h"
#include "crowded_level.h"

namespace {
// Steps the level once an iteration, with the allocations and layouts a frame.
void measureFrames(benchmark::State& state, Engine& engine, const LevelManager& manager) {
  const UiSystem& ui = engine.scene().service<UiSystem>();
  int layouts = 0;
  long long before = allocations.load();
  for (auto _ : state) {
    engine.step();
    layouts += ui.lastFrame().layouts;
  }
  state.counters["allocs"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  if (manager.gameIsOver()) state.SkipWithError("the level ended while it was measured");
  state.counters["layouts"] = benchmark::Counter(layouts, benchmark::Counter::kAvgIterations);
}

void busiestLevelFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-level").string();
  Engine engine(options);
  LevelManager& manager = busiest::start(engine);
  GameplayObjects& objects = *engine.scene().findObjectOfType<GameplayObjects>();
  measureFrames(state, engine, manager);
  state.counters["airplanes"] = static_cast<double>(objects.airplanes.size());
  state.counters["airports"] = static_cast<double>(objects.airports.size());
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}
BENCHMARK(busiestLevelFrame)->Unit(benchmark::kMicrosecond);

void crowdedLevelFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-crowded").string();
  Engine engine(options);
  LevelInfo level;
  LevelManager& manager = crowded::start(engine, level);
  measureFrames(state, engine, manager);
  state.counters["airplanes"] = static_cast<double>(engine.scene().findObjectOfType<GameplayObjects>()->airplanes.size());
  state.counters["blobs"] = static_cast<double>(engine.scene().findObjectsOfType<LavaBlob>().size());
  state.counters["colliders"] = static_cast<double>(engine.scene().service<PhysicsWorld>().colliders().size());
}
BENCHMARK(crowdedLevelFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

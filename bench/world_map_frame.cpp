// One frame of the world map in the headless engine: the region selection, the level buttons and path points
// kept over the map, the camera rig and its clipping planes, the interface laid out and batched; zoomed in on a
// region and zoomed out over all of them. Microseconds a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "world_map.h"

namespace {
void worldMapFrame(benchmark::State& state) {
  EngineOptions options;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-map").string();
  std::filesystem::remove_all(options.dataFolder);
  Engine engine(options);
  worldmap_bench::open(engine, state.range(0) != 0);
  for (auto _ : state) engine.step();
  state.counters["objects"] = static_cast<double>(engine.scene().objectCount());
}
BENCHMARK(worldMapFrame)->ArgName("zoomedOut")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}  // namespace

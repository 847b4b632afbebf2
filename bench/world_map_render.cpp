// Drawing the world map at 1280×720 as the player sees it at rest, zoomed in on a region and zoomed out over all
// of them, with the game's 4× multisampling asked for and without (a software rasteriser is given none either way).
#include <benchmark/benchmark.h>

#include "drawn_frames.h"
#include "world_map.h"

namespace {
void worldMapDrawn(benchmark::State& state) {
  auto platform = drawn::openWindow(state, static_cast<int>(state.range(0)));
  if (!platform) return;
  SdlPlatform* window = platform.get();
  Engine engine(drawn::engineOptions("skylanes-bench-map-drawn"), std::move(platform));
  worldmap_bench::open(engine, state.range(1) != 0);
  drawn::measureFrames(state, engine, *window);
}
BENCHMARK(worldMapDrawn)
    ->ArgNames({"msaa", "zoomedOut"})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
}  // namespace

// Drawing the busiest shipped level as it is played, every airplane flying and the interface on top, with the
// game's 4× multisampling asked for and without (a software rasteriser is given none either way).
#include <benchmark/benchmark.h>

#include "busiest_level.h"
#include "drawn_frames.h"

namespace {
void busiestLevelDrawn(benchmark::State& state) {
  auto platform = drawn::openWindow(state, static_cast<int>(state.range(0)));
  if (!platform) return;
  SdlPlatform* window = platform.get();
  Engine engine(drawn::engineOptions("skylanes-bench-level-drawn"), std::move(platform));
  LevelManager& manager = busiest::start(engine);
  drawn::measureFrames(state, engine, *window);
  if (manager.gameIsOver()) state.SkipWithError("the level ended while it was measured");
}
BENCHMARK(busiestLevelDrawn)->ArgName("msaa")->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace

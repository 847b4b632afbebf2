// Drawing the busiest shipped level as it is played: 1280×720 in SDL's offscreen window (unless another video
// driver is asked for), every airplane flying, the interface on top, with the game's 4× multisampling asked for
// and without (a software rasteriser is given none either way).
// Reports the median frame (simulation, drawing and waiting for the GPU) with the draw calls and triangles of a
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "busiest_level.h"
#include "engine/platform_sdl.h"
#include "engine/render/gl/gl_renderer.h"

namespace {
void busiestLevelDrawn(benchmark::State& state) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlPlatform::Settings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.hidden = true;
  settings.msaaSamples = static_cast<int>(state.range(0));
  settings.vsync = false;  // the rest as the game opens its window
  std::string error;
  auto platform = SdlPlatform::open(settings, error);
  if (!platform) {
    state.SkipWithError(error.c_str());
    return;
  }
  SdlPlatform* window = platform.get();
  EngineOptions options;
  options.width = settings.width;
  options.height = settings.height;
  options.fixedStep = true;
  options.dataFolder = (std::filesystem::temp_directory_path() / "skylanes-bench-level-drawn").string();
  Engine engine(options, std::move(platform));
  engine.device().targetFrameRate = 0;  // no pacing: as fast as it goes
  LevelManager& manager = busiest::start(engine);
  window->renderer().finish();

  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.step();
    window->renderer().finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  if (manager.gameIsOver()) state.SkipWithError("the level ended while it was measured");
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1000;
  state.counters["draw_calls"] = window->lastDrawCalls();
  state.counters["triangles"] = static_cast<double>(window->lastTriangles());
}
BENCHMARK(busiestLevelDrawn)->ArgName("msaa")->Arg(4)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace

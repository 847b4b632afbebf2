#pragma once
// What the drawing benchmarks share: a hidden 1280×720 window (SDL's offscreen driver unless another is asked
// for) and the timing of whole frames, simulation, drawing and waiting for the GPU, reported as the median with
// the draw calls and triangles of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform_sdl.h"
#include "engine/render/gl/gl_renderer.h"

namespace drawn {

constexpr int width = 1280, height = 720;

// None, with the benchmark skipped and the reason given, when no window opens.
inline std::unique_ptr<SdlPlatform> openWindow(benchmark::State& state, int msaaSamples) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SdlPlatform::Settings settings;
  settings.width = width;
  settings.height = height;
  settings.hidden = true;
  settings.msaaSamples = msaaSamples;
  settings.vsync = false;
  std::string error;
  auto platform = SdlPlatform::open(settings, error);
  if (!platform) state.SkipWithError(error.c_str());
  return platform;
}

// Options for an engine drawing into that window, with a save folder of its own (emptied first).
inline EngineOptions engineOptions(const std::string& saveFolderName) {
  EngineOptions options;
  options.width = width;
  options.height = height;
  options.dataFolder = (std::filesystem::temp_directory_path() / saveFolderName).string();
  std::filesystem::remove_all(options.dataFolder);
  return options;
}

inline void measureFrames(benchmark::State& state, Engine& engine, SdlPlatform& window) {
  engine.device().targetFrameRate = 0;  // no pacing: as fast as it goes
  window.renderer().finish();
  std::vector<double> frames;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.step();
    window.renderer().finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames.empty() ? 0 : frames[frames.size() / 2] * 1000;
  state.counters["draw_calls"] = window.lastDrawCalls();
  state.counters["triangles"] = static_cast<double>(window.lastTriangles());
}

}  // namespace drawn

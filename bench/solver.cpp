// The solver at work. Its unit is the trial: a headless level built in-process and played from its start, measured
// here in frames a second (a shipped level's proof replayed to its win, building included). Then the search on
// each shipped level that is not scripted, within its 60-second budget on 2 cores (SOLVE_BUDGET_SECONDS sets
// another): the seconds to its first win and to its best, the seconds the best leaves on the level's clock, and
// the trials it played.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content.h"
#include "level/level_scene.h"
#include "progress/content_catalogue.h"
#include "solver/solution_file.h"
#include "solver/solver.h"

namespace {
std::shared_ptr<const ContentCatalogue> catalogue() {
  static std::shared_ptr<const ContentCatalogue> shared = ContentCatalogue::load();
  return shared;
}

void headlessLevelFrames(benchmark::State& state) {
  LevelSource source = *LevelSource::fromCatalogue("1-3", catalogue());
  Solution proof = Solution::load(content::path(Solution::fileFor("1-3")));
  Replay replay = proof.replay();
  int64_t frames = 0;
  for (auto _ : state) {
    Outcome o = playReplay(source, RunSettings{}, replay);
    if (!o.won) state.SkipWithError("the proof no longer wins");
    frames += o.frames;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(headlessLevelFrames)->Unit(benchmark::kMillisecond);

void solve(benchmark::State& state, std::string levelId) {
  const char* budget = std::getenv("SOLVE_BUDGET_SECONDS");
  SolverSettings settings;
  settings.budgetSeconds = budget ? std::atof(budget) : 60;
  settings.workers = 2;
  SolveResult result;
  for (auto _ : state) result = solveLevel(*LevelSource::fromCatalogue(levelId, catalogue()), settings);
  if (!result.won()) {
    state.SkipWithError(("no win: " + result.reason).c_str());
    return;
  }
  state.counters["first_win_s"] = result.secondsToFirstWin;
  state.counters["best_s"] = result.secondsToBest;
  state.counters["seconds_left"] = result.best->outcome.secondsLeft;
  state.counters["trials"] = result.trials;
  state.counters["frames_per_s_a_core"] = result.framesPerSecond();
}

const bool registered = [] {
  for (const auto& level : catalogue()->levels)
    if (content::exists(LevelScene::fileFor(level->sceneName)))
      benchmark::RegisterBenchmark(("solve/" + level->levelId).c_str(), solve, level->levelId)
          ->Iterations(1)
          ->Unit(benchmark::kSecond)
          ->UseRealTime();
  return true;
}();
}  // namespace

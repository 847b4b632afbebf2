#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/log.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "solver/hazard_timeline.h"
#include "solver/route_planner.h"

namespace {
using WallClock = std::chrono::steady_clock;

// The rules of thumb tried first: how long a loaded airplane waits for one more passenger, and an empty one for any.
const PlayStyle styles[] = {{1.5, 2.0}, {0.0, 0.5}, {3.0, 2.0}, {0.75, 4.0}, {6.0, 6.0}};

// The changes worth trying from a play: each decision with another option, that option taken instead.
std::vector<std::pair<int, int>> alternativesOf(const Trial& trial) {
  std::vector<std::pair<int, int>> changes;
  for (const Decision& d : trial.decisions)
    for (int j = 0; j < static_cast<int>(d.options.size()); ++j)
      if (j != d.chosen) changes.emplace_back(d.index, j);
  return changes;
}

std::map<int, int> withChange(const std::map<int, int>& choices, int decision, int option) {
  std::map<int, int> changed;
  for (const auto& [index, chosen] : choices)
    if (index < decision) changed[index] = chosen;  // later decisions are other ones in the changed play
  changed[decision] = option;
  return changed;
}
}  // namespace

int SolveResult::flights() const { return best ? static_cast<int>(best->strokes.size()) : 0; }

int SolveResult::flightsWithAlternative() const {
  if (!best) return 0;
  return static_cast<int>(std::count_if(best->decisions.begin(), best->decisions.end(), [](const Decision& d) {
    return d.drew && d.safeFlights() >= 2;
  }));
}

SolveResult solveLevel(const LevelSource& source, const SolverSettings& settings,
                       const std::function<void(const SolveProgress&)>& onBetter) {
  WallClock::time_point begun = WallClock::now();
  auto spent = [&] { return std::chrono::duration<double>(WallClock::now() - begun).count(); };
  auto timeLeft = [&] { return spent() < settings.budgetSeconds; };

  RunSettings run;
  run.seed = settings.seed;
  std::optional<RoutePlanner> ways;
  HazardTimeline hazards;
  {
    LogCapture quiet;
    LevelRun first(source, run);
    ways.emplace(LevelGeometry::of(first));
    hazards = HazardTimeline::watch(first);
  }

  SolveResult result;
  auto consider = [&](TrialSettings trialSettings) {
    trialSettings.frameLimit = result.won() ? result.best->outcome.frames : 0;
    WallClock::time_point trialBegun = WallClock::now();
    Trial trial = playTrial(source, *ways, trialSettings);
    ++result.trials;
    result.framesPlayed += trial.outcome.frames;
    result.secondsPlaying += std::chrono::duration<double>(WallClock::now() - trialBegun).count();
    if (result.best && !trial.outcome.isBetterThan(result.best->outcome)) return false;
    trialSettings.frameLimit = 0;
    result.best = std::move(trial);
    result.bestSettings = std::move(trialSettings);
    result.secondsToBest = spent();
    if (result.won() && result.secondsToFirstWin < 0) result.secondsToFirstWin = result.secondsToBest;
    if (onBetter) onBetter({result.secondsToBest, result.best->outcome});
    return true;
  };

  for (const PlayStyle& style : styles) {
    if (!timeLeft()) break;
    TrialSettings trialSettings;
    trialSettings.run = run;
    trialSettings.style = style;
    trialSettings.hazards = hazards.isEmpty() ? nullptr : &hazards;
    consider(trialSettings);
  }

  std::mt19937 random(settings.seed);
  while (timeLeft() && result.best) {
    std::vector<std::pair<int, int>> changes = alternativesOf(*result.best);
    if (changes.empty()) break;
    std::shuffle(changes.begin(), changes.end(), random);
    bool improved = false;
    for (const auto& [decision, option] : changes) {
      if (!timeLeft()) break;
      TrialSettings changed = result.bestSettings;
      changed.choices = withChange(result.bestSettings.choices, decision, option);
      if ((improved = consider(changed))) break;
    }
    if (improved) continue;
    // A local best: two changes at once, from the best, until one helps or the time is up.
    while (timeLeft()) {
      std::uniform_int_distribution<size_t> pick(0, changes.size() - 1);
      auto [first, firstOption] = changes[pick(random)];
      auto [second, secondOption] = changes[pick(random)];
      if (first == second) continue;
      TrialSettings changed = result.bestSettings;
      changed.choices = withChange(result.bestSettings.choices, std::min(first, second),
                                   first < second ? firstOption : secondOption);
      changed.choices[std::max(first, second)] = first < second ? secondOption : firstOption;
      if (consider(changed)) break;
    }
  }
  if (result.best && !result.won()) result.reason = result.best->outcome.stop;
  return result;
}

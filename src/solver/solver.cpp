/*
 * Searches for the best play of a level within a time budget. A first run supplies the route
 * planner and hazard timeline that the trials use; the pool then plays batches of settings, and
 * `consider` keeps the best outcome. The styles are tried first, then single changed decisions,
 * then random pairs of changes, both starting from the best play so far. An improvement starts the
 * search over, because a list of changes belongs to the play it was read from.
 */
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>

#include "engine/log.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "solver/hazard_timeline.h"
#include "solver/route_planner.h"
#include "solver/trial_pool.h"

namespace {
using WallClock = std::chrono::steady_clock;

// The rules of thumb tried first: how long a loaded airplane waits for one more passenger, and an empty one for any.
const PlayStyle styles[] = {{1.5, 2.0}, {0.0, 0.5}, {3.0, 2.0}, {0.75, 4.0}, {6.0, 6.0}};

// The changes worth trying from a play: each decision with another option, that option taken instead.
std::vector<std::pair<int, int>> alternativesOf(const Trial& trial) {
  // A decision with options 0, 1 and 2 that chose 1 yields the pairs (index, 0) and (index, 2).
  std::vector<std::pair<int, int>> changes;
  for (const Decision& d : trial.decisions)
    for (int j = 0; j < static_cast<int>(d.options.size()); ++j)
      if (j != d.chosen) changes.emplace_back(d.index, j);
  return changes;
}

std::map<int, int> withChange(const std::map<int, int>& choices, int decision, int option) {
  // From {2:1, 5:0, 9:1}, changing decision 5 to option 1 leaves {2:1, 5:1}.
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
  // Asked only between batches, so a batch under way can run past the budget.
  auto timeLeft = [&] { return spent() < settings.budgetSeconds; };

  RunSettings run;
  run.seed = settings.seed;
  std::optional<RoutePlanner> ways;
  // Declared outside the block because `base.hazards` may point to it for as long as trials are
  // played.
  HazardTimeline hazards;
  {
    LogCapture quiet;
    LevelRun first(source, run);
    ways.emplace(LevelGeometry::of(first));
    hazards = HazardTimeline::watch(first);
  }
  TrialSettings base;
  base.run = run;
  base.hazards = hazards.isEmpty() ? nullptr : &hazards;

  SolveResult result;
  TrialPool pool(settings.workers, [&](const TrialSettings& trial) {
    // Only the style, choices and frame limit come from the candidate; the seed and hazards are
    // those of `base`.
    TrialSettings full = base;
    full.style = trial.style;
    full.choices = trial.choices;
    full.frameLimit = trial.frameLimit;
    return playTrial(source, *ways, full).outcome;
  });
  // Plays the candidates side by side and keeps the best of them when it beats the best so far; true when it did.
  auto consider = [&](std::vector<TrialSettings> candidates) {
    // The limit stays 0 until there is a win, and from then on is the best win's frame count.
    for (TrialSettings& c : candidates) c.frameLimit = result.won() ? result.best->outcome.frames : 0;
    std::vector<Outcome> outcomes = pool.play(candidates);
    result.trials += static_cast<int>(candidates.size());
    size_t top = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
      result.framesPlayed += outcomes[i].frames;
      result.secondsPlaying += outcomes[i].playSeconds;
      if (outcomes[i].isBetterThan(outcomes[top])) top = i;
    }
    // The first batch is accepted even without a win, so that the search has a play to change.
    if (result.best && !outcomes[top].isBetterThan(result.best->outcome)) return false;
    // The better play again, here, for its strokes and decisions: the same run, so the same outcome.
    TrialSettings chosen = base;
    chosen.style = candidates[top].style;
    chosen.choices = candidates[top].choices;
    result.best = playTrial(source, *ways, chosen);
    const Outcome& again = result.best->outcome;
    // The search relies on plays repeating exactly: changing one decision makes sense only if
    // those before it come out the same. A mismatch therefore ends the solve with an exception.
    if (again.won != outcomes[top].won || again.frames != outcomes[top].frames)
      throw std::logic_error("a trial played twice ended differently (frame " + std::to_string(outcomes[top].frames) +
                             ", then " + std::to_string(again.frames) + "): the level does not run the same each time");
    result.bestSettings = chosen;
    result.secondsToBest = spent();
    if (result.won() && result.secondsToFirstWin < 0) result.secondsToFirstWin = result.secondsToBest;
    if (onBetter) onBetter({result.secondsToBest, result.best->outcome});
    return true;
  };

  std::vector<TrialSettings> styled;
  for (const PlayStyle& style : styles) {
    styled.push_back(base);
    styled.back().style = style;
  }
  // The trials == 0 test lets the first batch run even on a spent budget, so `best` gets set. With
  // a pool width of 2, the five styles go in batches of 2, 2 and 1.
  for (size_t i = 0; i < styled.size() && (timeLeft() || result.trials == 0); i += static_cast<size_t>(pool.width()))
    consider({styled.begin() + static_cast<long>(i),
              styled.begin() + static_cast<long>(std::min(styled.size(), i + static_cast<size_t>(pool.width())))});

  std::mt19937 random(settings.seed);
  while (timeLeft() && result.best) {
    std::vector<std::pair<int, int>> changes = alternativesOf(*result.best);
    if (changes.empty()) break;
    std::shuffle(changes.begin(), changes.end(), random);
    auto changed = [&](std::initializer_list<std::pair<int, int>> picks) {
      TrialSettings c = result.bestSettings;
      // Choices from the earliest picked decision on are dropped, then the picks are set; the
      // option 0 is only a filler, erased at once. Choices {1:0, 5:1} with picks (8,1) and (3,2)
      // become {1:0, 3:2, 8:1}.
      int first = std::min_element(picks.begin(), picks.end())->first;
      c.choices = withChange(result.bestSettings.choices, first, 0);
      c.choices.erase(first);
      for (const auto& [decision, option] : picks) c.choices[decision] = option;
      return c;
    };
    bool improved = false;
    // Stops at the first batch that helps; the remaining changes were read from a play that is no
    // longer the best.
    for (size_t i = 0; i < changes.size() && timeLeft() && !improved; i += static_cast<size_t>(pool.width())) {
      std::vector<TrialSettings> batch;
      for (size_t j = i; j < std::min(changes.size(), i + static_cast<size_t>(pool.width())); ++j)
        batch.push_back(changed({changes[j]}));
      improved = consider(batch);
    }
    if (improved) continue;
    // A local best: two changes at once, from the best, until one helps or the time is up.
    std::uniform_int_distribution<size_t> pick(0, changes.size() - 1);
    while (timeLeft() && !improved) {
      std::vector<TrialSettings> batch;
      while (static_cast<int>(batch.size()) < pool.width()) {
        auto a = changes[pick(random)], b = changes[pick(random)];
        if (a.first != b.first) batch.push_back(changed({a, b}));
      }
      improved = consider(batch);
    }
  }
  if (result.best && !result.won()) result.reason = result.best->outcome.stop;
  return result;
}

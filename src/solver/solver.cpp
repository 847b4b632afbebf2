#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "solver/route_planner.h"

namespace {
using WallClock = std::chrono::steady_clock;

// The rules of thumb tried first: how long a loaded airplane waits for one more passenger, and an empty one for any.
const PlayStyle styles[] = {{1.5, 2.0}, {0.0, 0.5}, {3.0, 2.0}, {0.75, 4.0}, {6.0, 6.0}};

// Where the level's moving hazards go when nobody plays: the tracks the plans keep clear of.
std::vector<HazardTrack> hazardTracks(LevelRun& run) {
  std::vector<HazardTrack> tracks;
  GameplayObjects* objects = run.objects();
  LevelManager* manager = run.manager();
  if (!objects || !manager) return tracks;
  run.step();
  if (objects->dynamicColliders.empty()) return tracks;
  std::vector<std::vector<Vec3>> centres;
  std::vector<std::vector<float>> radii;
  double start = run.engine().clock().time();
  double step = run.settings().fixedDt;
  auto limit = static_cast<int64_t>((manager->timeAvailable() + 30) / step);
  while (!run.isOver() && run.frame() < limit) {
    const auto& colliders = objects->dynamicColliders;
    centres.resize(colliders.size());
    radii.resize(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
      CapsuleCollider* capsule = colliders[i].get();
      bool present = capsule && capsule->isActiveAndEnabled();
      Vec3 centre = present ? capsule->transform().transformPoint(capsule->center) : Vec3{0, 0, 0};
      float radius = present ? math::magnitude(capsule->transform().transformVector(Vec3{0, 0, capsule->radius})) : 0;
      // A hazard that appears later stood nowhere before.
      size_t missing = static_cast<size_t>(run.frame() - 1) - centres[i].size();
      centres[i].insert(centres[i].end(), missing, centre);
      radii[i].insert(radii[i].end(), missing, 0.0f);
      centres[i].push_back({centre.x, 0, centre.z});
      radii[i].push_back(radius);
    }
    run.step();
  }
  for (size_t i = 0; i < centres.size(); ++i) tracks.push_back({Forecast(start, step, centres[i]), radii[i]});
  return tracks;
}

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
  std::vector<HazardTrack> hazards;
  {
    LogCapture quiet;
    LevelRun first(source, run);
    ways.emplace(LevelGeometry::of(first));
    hazards = hazardTracks(first);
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
    trialSettings.hazards = hazards;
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

#pragma once
// The level solver: it plays a level again and again through the real game, headless, and keeps the best win it
// finds within a budget of seconds. The first trials let the auto player follow its rules of thumb under a few
// styles; then, from the best play so far, single decisions are changed to their other options (the rest of the
// play follows the rules again) and kept when the level is won sooner: a local search over the play's decisions,
// every candidate checked by a trial of its own from the level's start. Trials that cannot beat the best are cut
// off when they pass its winning frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "solver/trial.h"

struct SolverSettings {
  double budgetSeconds = 60;  // wall-clock seconds
  uint32_t seed = 0;          // the level's random source (and the order the search tries changes in)
  int workers = 2;            // trials played side by side, one a core
};

struct SolveResult {
  std::optional<Trial> best;      // the best trial: a win when one was found
  TrialSettings bestSettings;     // how to play it again
  int trials = 0;
  int64_t framesPlayed = 0;       // by every trial together
  double secondsPlaying = 0;      // wall-clock seconds inside trials, added up over the workers
  double secondsToFirstWin = -1;  // wall-clock seconds, -1 without a win
  double secondsToBest = -1;
  std::string reason;             // without a win: what stopped the best trial
  bool won() const { return best && best->outcome.won; }
  // Headless frames a second a trial runs at, on one core.
  double framesPerSecond() const { return secondsPlaying > 0 ? static_cast<double>(framesPlayed) / secondsPlaying : 0; }
  // The routes the best play drew, and how many of them had another safe route to choose instead.
  int flights() const;
  int flightsWithAlternative() const;
};

// One line of progress: the search found a better play.
struct SolveProgress {
  double seconds;  // wall-clock seconds spent
  const Outcome& outcome;
};

SolveResult solveLevel(const LevelSource& source, const SolverSettings& settings,
                       const std::function<void(const SolveProgress&)>& onBetter = {});

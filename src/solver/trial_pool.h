#pragma once
// Trials played side by side, one per core. Each worker is a copy of this process made before the search starts
// (so it already holds the level's ways and hazard timeline); it builds and plays, in itself, every trial it is
// sent and answers the outcome through a pipe. With one worker, or where no copy can be made, trials are played
// here, one after another. Outcomes are the same either way: a trial is a run from the level's start.
#include <functional>
#include <vector>

#include "solver/trial.h"

class TrialPool {
 public:
  using Play = std::function<Outcome(const TrialSettings&)>;

  TrialPool(int workers, Play play);
  ~TrialPool();
  TrialPool(const TrialPool&) = delete;
  TrialPool& operator=(const TrialPool&) = delete;

  // How many trials run at once.
  int width() const { return workers_.empty() ? 1 : static_cast<int>(workers_.size()); }
  // Plays the trials, side by side; their outcomes in the same order. The settings' style, choices and frame limit
  // travel to the workers; the rest they share with this process.
  std::vector<Outcome> play(const std::vector<TrialSettings>& trials);

 private:
  struct Worker {
    int pid = -1;
    int socket = -1;  // both ways; a gone worker fails a send instead of raising a signal
  };
  void serve(int socket);

  Play play_;
  std::vector<Worker> workers_;
};

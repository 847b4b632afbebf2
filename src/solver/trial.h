#pragma once
// One trial of a level: a run from its start, played by the auto player (or by a replay alone, to check a finished
// proof), until the level ends, the player gives up, or a frame limit passes. What came of it is read from the game
// itself: whether it was won, the seconds left and hats it logged, the passengers delivered, and what stopped it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/replay.h"
#include "solver/auto_player.h"
#include "solver/level_run.h"

struct Outcome {
  bool won = false;
  int64_t frames = 0;        // frames run
  double secondsLeft = 0;    // on the level's clock when it ended
  int hats = 0;              // the rating the game logged for the win (a new player's: at most three)
  bool propellerHat = false; // the seconds left reach the fourth hat's threshold
  int delivered = 0;
  std::string stop;          // what ended it without a win: a crash line, a timeout, the player's reason
  double playSeconds = 0;    // wall-clock seconds the trial took, building the level included

  // The rating of the same win for a player who has unlocked the propeller hat.
  int hatsWithPropeller() const { return propellerHat ? 4 : hats; }
  // Earlier wins first, then more passengers; the better of two trials.
  bool isBetterThan(const Outcome& other) const;
};

struct Trial {
  Outcome outcome;
  std::vector<Stroke> strokes;
  std::vector<Decision> decisions;
};

struct TrialSettings {
  RunSettings run;
  PlayStyle style;
  std::map<int, int> choices;     // decision index → option
  int64_t frameLimit = 0;         // 0: the level's time and two minutes more
  const HazardTimeline* hazards = nullptr;  // the level's, watched once
};

Trial playTrial(const LevelSource& source, RoutePlanner& ways, const TrialSettings& settings);
// Plays a replay alone (its strokes, no player) and reads the outcome; `settings.seed` should be the replay's.
Outcome playReplay(const LevelSource& source, const RunSettings& settings, const Replay& replay);

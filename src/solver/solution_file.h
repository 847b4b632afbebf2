#pragma once
// A level's proof: a replay in the README's format (level, seed and a new player's save game in its header,
// world-point strokes below) that wins the level, with what it earned noted in the header for the checks that
// re-run it. The solver writes them; a scripted level's is made by hand in the same form.
//
//   # level 1-1
//   # seed 0
//   # save new
//   # hats 3                 the rating the game logs for it (a new player has no propeller hat yet)
//   # seconds-left 74.21     on the level's clock at the win
//   # flights 7              the routes drawn, and how many of them had another safe route to choose instead
//   # with-alternative 5
#include <optional>
#include <string>

#include "engine/replay.h"

struct Solution {
  std::string levelId;
  uint32_t seed = 0;
  int hats = 0;
  double secondsLeft = 0;
  int flights = -1;          // -1: not noted (made by hand)
  int withAlternative = -1;
  std::string events;        // the replay's event lines

  // content/solutions/<id>.replay, relative to the content folder.
  static std::string fileFor(const std::string& levelId) { return "solutions/" + levelId + ".replay"; }
  // Throws ReplayError naming the file and line, or the header line that is missing.
  static Solution parse(const std::string& text, const std::string& sourceName);
  static Solution load(const std::string& path);

  std::string text() const;
  Replay replay() const;
  // Seconds as a proof notes them: two decimals.
  static std::string secondsText(double seconds);
};

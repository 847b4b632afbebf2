#pragma once
// The freight tutorial's script, the block "freightTutorial" (one entry at most): the three airports and three
// airplanes of the lesson.
//   [{"red": "Red", "yellow": "Yellow", "blue": "Blue",
//     "smallAirplane": "Small", "bigAirplane": "Big", "freightAirplane": "Freight", "focusZoom": 30}]
// The small and big airplanes are the player's, the freight airplane one of the level's freight airplanes. From
// the small airplane's landing in yellow on, an airplane leaves only with three passengers or more, so every
// airport of the level must keep spawning until at least that many wait there (a "spawnLimit" of 3 or more and
// passengers to spawn): one that stopped below it could hold an airplane there for good.
#include <string>

#include "level/level_kind.h"

struct FreightTutorialEntry : LevelPiece {
  std::string red, yellow, blue;
  std::string smallAirplane, bigAirplane, freightAirplane;
  float focusZoom = 30;
};

LevelKind freightTutorialKind();

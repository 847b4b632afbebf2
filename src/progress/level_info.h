#pragma once
// One authored level: its id, goal and time budget, the levels it depends on and the scene that plays it.
// Owned by the content catalogue for the whole run; everything else holds plain pointers to it. Identity is the
// record's address; ids matter only across the save file.
#include <string>
#include <vector>

#include "progress/level_rating.h"

class SaveGame;

class LevelInfo {
 public:
  std::string levelId;                         // unique key, stored in the save file
  int levelNumber = 0;                         // printed on the level's button
  bool included = true;                        // authoring flag; no rule reads it
  float timeAvailable = 150;                   // seconds
  int passengerGoal = 100;                     // passengers to deliver to win
  int propelHatTimeLeft = 30;                  // seconds left at the win needed for hat4
  std::string levelName = "New level";         // shown untranslated
  std::vector<const LevelInfo*> dependencies;  // must all be completed first; null entries are skipped
  std::string sceneName;                       // content/scenes/<sceneName>.json
  bool loseOnTimeout = false;
  bool showCreditsOnWin = false;

  LevelRating getRating(const SaveGame& saveGame) const;
  bool isCompleted(const SaveGame& saveGame) const;
  // Every non-null dependency is completed (true for none).
  bool isAvailable(const SaveGame& saveGame) const;
};

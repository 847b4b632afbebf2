/*
 * Derives a level's progress from the save game passed in, keeping nothing in the level itself: a
 * rating other than none means completed.
 */
#include "progress/level_info.h"

#include "progress/save_game.h"

LevelRating LevelInfo::getRating(const SaveGame& saveGame) const { return saveGame.getLevelRating(this); }

bool LevelInfo::isCompleted(const SaveGame& saveGame) const { return getRating(saveGame) != LevelRating::none; }

bool LevelInfo::isAvailable(const SaveGame& saveGame) const {
  for (const LevelInfo* dependency : dependencies)
    if (dependency && !dependency->isCompleted(saveGame)) return false;
  return true;
}

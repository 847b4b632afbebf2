#pragma once
// Picks the day's daily level: a draw from the game's random source seeded by the day of the year, so every
// player with the same levels gets the same level on the same day, in every year. The source's state is put
// back after the draw: the game's own sequence goes on undisturbed.
#include <vector>

#include "progress/date.h"

class LevelInfo;
class Random;
class SaveGameHandler;

class DailyLevelSelection {
 public:
  DailyLevelSelection(const SaveGameHandler& saveGameHandler, Random& random)
      : saveGameHandler_(saveGameHandler), random_(random) {}

  std::vector<const LevelInfo*> excludedLevels;  // never chosen

  const LevelInfo* levelForDay(const Date& date) const { return levelForDay(date, allValidLevels()); }
  // The handler's levels without the excluded ones, in catalogue order.
  std::vector<const LevelInfo*> allValidLevels() const;
  // Null only for an empty list (content check refuses content that leaves none).
  const LevelInfo* levelForDay(const Date& date, const std::vector<const LevelInfo*>& inLevels) const;

 private:
  const SaveGameHandler& saveGameHandler_;
  Random& random_;
};

/*
 * Draws one level from those not excluded, using the shared random source with a temporary seed.
 */
#include "progress/daily_level_selection.h"

#include <algorithm>

#include "engine/random.h"
#include "progress/save_game_handler.h"

std::vector<const LevelInfo*> DailyLevelSelection::allValidLevels() const {
  std::vector<const LevelInfo*> levels;
  for (const LevelInfo* level : saveGameHandler_.allLevels)
    if (std::find(excludedLevels.begin(), excludedLevels.end(), level) == excludedLevels.end()) levels.push_back(level);
  return levels;
}

const LevelInfo* DailyLevelSelection::levelForDay(const Date& date, const std::vector<const LevelInfo*>& inLevels) const {
  int n = static_cast<int>(inLevels.size());
  if (n == 0) return nullptr;
  Random::State saved = random_.state();
  random_.initState(static_cast<uint32_t>(date.dayOfYear() + 1));
  // With n = 3 the draw lies between 1 and 23; a 14 gives 14 % 3 = 2, the third level. Reordering
  // the levels therefore changes the pick.
  int drawn = random_.range(1, 8 * n);  // 1 to 8n − 1
  random_.setState(saved);
  return inLevels[static_cast<size_t>(drawn % n)];
}

#include "progress/contract.h"

#include <algorithm>
#include <stdexcept>

#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/world_info.h"

bool Contract::isContractFulfilled(const SaveGame& saveGame) const {
  switch (goal.category) {
    case Category::completeLevel: return goal.targetLevel && goal.targetLevel->isCompleted(saveGame);
    case Category::improveLevelRating:
      return goal.targetLevel && goal.targetLevel->getRating(saveGame) >= goal.ratingTarget;
    case Category::reachPassengers: return saveGame.passengersTransported >= goal.countTarget;
    case Category::completeRegion: return goal.targetRegion && goal.targetRegion->allLevelsCompleted(saveGame);
    case Category::reachCoins: return saveGame.coins >= goal.countTarget;
    case Category::completeLevelDaily:
      return saveGame.lastFulfilledDailyContract.isToday() && !saveGame.lastCompletedDailyContract.isToday();
  }
  throw std::logic_error("Unknown contract category " + categoryName(goal.category));
}

bool Contract::isContractCompleted(const SaveGame& saveGame) const {
  if (goal.category == Category::completeLevelDaily) return saveGame.lastCompletedDailyContract == Date::today();
  const auto& completed = saveGame.completedContracts;
  return std::find(completed.begin(), completed.end(), this) != completed.end();
}

void Contract::markAsCompleted(SaveGame& saveGame) const {
  if (goal.category == Category::completeLevelDaily) {
    saveGame.setDailyContractCompletion(false, true);
  } else {
    saveGame.markContractAsCompleted(this);
  }
}

std::string Contract::categoryName(Category category) {
  switch (category) {
    case Category::completeLevel: return "completeLevel";
    case Category::improveLevelRating: return "improveLevelRating";
    case Category::reachPassengers: return "reachPassengers";
    case Category::completeRegion: return "completeRegion";
    case Category::reachCoins: return "reachCoins";
    case Category::completeLevelDaily: return "completeLevelDaily";
  }
  return std::to_string(static_cast<int32_t>(category));
}

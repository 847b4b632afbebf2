#pragma once
// A goal that awards airport points once collected (complete a level, reach a rating, passengers, a region, coins,
// or today's daily level). This holds the record and the goal checks the save game needs; the chains on offer,
// names and icons belong to the contracts handler.
#include <cstdint>
#include <string>
#include <vector>

#include "progress/level_rating.h"

class LevelInfo;
class SaveGame;
class WorldInfo;

class Contract {
 public:
  enum class Category : int32_t {
    completeLevel = 0,
    improveLevelRating = 1,
    reachPassengers = 2,
    completeRegion = 3,
    reachCoins = 4,
    completeLevelDaily = 5,
  };

  struct Goal {
    Category category = Category::completeLevel;
    int countTarget = 0;
    LevelRating ratingTarget = LevelRating::none;
    const LevelInfo* targetLevel = nullptr;
    const WorldInfo* targetRegion = nullptr;
  };

  std::string contractId;  // unique key, stored in the save file once completed
  int points = 0;          // airport points awarded on collection
  int completedContractsRequired = 0;
  Goal goal;
  std::vector<const Contract*> nextContracts;  // offered once this one is completed; null entries are skipped

  bool isContractFulfilled(const SaveGame& saveGame) const;
  // The daily contract by its completion date; every other one by the save game's completed list.
  bool isContractCompleted(const SaveGame& saveGame) const;
  void markAsCompleted(SaveGame& saveGame) const;

  // The member's name, or its number for a value outside the enumeration.
  static std::string categoryName(Category category);
};

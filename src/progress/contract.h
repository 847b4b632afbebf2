#pragma once
// A goal that awards airport points once collected (complete a level, reach a rating, passengers, a region, coins,
// or today's daily level): the authored record, its goal checks, its progress in percent and its texts. Which
// contracts are on offer, the daily contract and the category icons belong to the contracts handler.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progress/level_rating.h"

class LevelInfo;
class LocalizationsHandler;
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

    // The target's display name; empty without a target.
    std::string targetLevelName() const;
    std::string targetRegionName() const;
  };

  std::string contractId;  // unique key, stored in the save file once completed; names the translation key
  int points = 0;          // airport points awarded on collection
  // Arrivals from completed contracts needed before it is offered; up to 1 means once.
  int completedContractsRequired = 0;
  Goal goal;
  std::vector<const Contract*> nextContracts;  // offered once this one is completed; null entries are skipped
  std::string icon;          // a picture of the icon sheet; empty: the category's icon
  std::string overrideName;  // replaces the looked-up name; only the daily contract has one

  bool isContractFulfilled(const SaveGame& saveGame) const;
  // The daily contract by its completion date; every other one by the save game's completed list.
  bool isContractCompleted(const SaveGame& saveGame) const;
  void markAsCompleted(SaveGame& saveGame) const;
  // Only the daily contract, on the day its points were collected: its card then shows it as done.
  bool showAsCompleted(const SaveGame& saveGame) const;
  // Progress in percent, rounded half to even and not capped at 100, for passengers, coins and regions; nothing
  // for the other categories, nor for a goal that has nothing to count (a count of 0, a region without levels).
  std::optional<int> completionPercentage(const SaveGame& saveGame) const;

  // The translation of "contract <id>", else the target's name, else "Contract".
  std::string localizedName(LocalizationsHandler& localizations) const;
  // "Complete {NAME}", "Fly {NUMBER} passengers" and so on, filled in.
  std::string goalDescription(LocalizationsHandler& localizations) const;

  // The member's name, or its number for a value outside the enumeration.
  static std::string categoryName(Category category);
  static std::optional<Category> categoryFromName(const std::string& name);
};

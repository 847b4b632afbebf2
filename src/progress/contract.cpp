/*
 * Judges a contract against a save game and produces the texts and percentage that describe it,
 * mostly by switching on the goal's category. Being fulfilled is worked out from the save game's
 * present values, while being completed is a separate fact that markAsCompleted has recorded. The
 * daily contract differs from the rest: its state is two dates compared with today, so it lapses
 * when the day changes, whereas other contracts are looked up in the list of completed ones.
 */
#include "progress/contract.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "engine/math.h"
#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "progress/save_game.h"
#include "progress/world_info.h"

namespace {
// categoryFromName knows only the categories listed here, so a new one must be added to this list
// as well as to the switches.
const Contract::Category allCategories[] = {
    Contract::Category::completeLevel,  Contract::Category::improveLevelRating, Contract::Category::reachPassengers,
    Contract::Category::completeRegion, Contract::Category::reachCoins,         Contract::Category::completeLevelDaily,
};

// part / whole in percent, in single precision and rounded half to even, as the cards have always shown it.
std::optional<int> percent(int part, int whole) {
  // Nothing to measure against gives no percentage, which also avoids dividing by zero. Otherwise
  // 1 of 8 is 12.5 and becomes 12, while 3 of 8 is 37.5 and becomes 38. The result is not capped
  // at 100: 150 of 100 gives 150.
  if (whole <= 0) return std::nullopt;
  float value = static_cast<float>(part) / static_cast<float>(whole) * 100.0f;
  // Limits the value before rounding, as a float beyond the range of int cannot be converted to
  // one.
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return math::roundToInt(value);
}
}  // namespace

std::string Contract::Goal::targetLevelName() const { return targetLevel ? targetLevel->levelName : std::string(); }

std::string Contract::Goal::targetRegionName() const { return targetRegion ? targetRegion->regionName : std::string(); }

bool Contract::isContractFulfilled(const SaveGame& saveGame) const {
  switch (goal.category) {
    // A goal without its target level or region is never fulfilled.
    case Category::completeLevel: return goal.targetLevel && goal.targetLevel->isCompleted(saveGame);
    case Category::improveLevelRating:
      return goal.targetLevel && goal.targetLevel->getRating(saveGame) >= goal.ratingTarget;
    case Category::reachPassengers: return saveGame.passengersTransported >= goal.countTarget;
    case Category::completeRegion: return goal.targetRegion && goal.targetRegion->allLevelsCompleted(saveGame);
    case Category::reachCoins: return saveGame.coins >= goal.countTarget;
    // Holds only between fulfilling today's contract and completing it; once completed today, it
    // no longer counts as fulfilled.
    case Category::completeLevelDaily:
      return saveGame.lastFulfilledDailyContract == saveGame.today() &&
             saveGame.lastCompletedDailyContract != saveGame.today();
  }
  throw std::logic_error("Unknown contract category " + categoryName(goal.category));
}

bool Contract::isContractCompleted(const SaveGame& saveGame) const {
  if (goal.category == Category::completeLevelDaily) return saveGame.lastCompletedDailyContract == saveGame.today();
  const auto& completed = saveGame.completedContracts;
  // Matches by address, so this must be the same record the save game points to.
  return std::find(completed.begin(), completed.end(), this) != completed.end();
}

void Contract::markAsCompleted(SaveGame& saveGame) const {
  if (goal.category == Category::completeLevelDaily) {
    saveGame.setDailyContractCompletion(false, true);
  } else {
    saveGame.markContractAsCompleted(this);
  }
}

// True for the daily contract alone; any other contract gives false here even after it has been
// completed.
bool Contract::showAsCompleted(const SaveGame& saveGame) const {
  return goal.category == Category::completeLevelDaily && saveGame.lastCompletedDailyContract == saveGame.today();
}

std::optional<int> Contract::completionPercentage(const SaveGame& saveGame) const {
  switch (goal.category) {
    case Category::reachPassengers: return percent(saveGame.passengersTransported, goal.countTarget);
    case Category::reachCoins: return percent(saveGame.coins, goal.countTarget);
    // A region without levels gives no percentage, because percent refuses a whole of 0.
    case Category::completeRegion:
      if (!goal.targetRegion) return std::nullopt;
      return percent(goal.targetRegion->numberOfLevelsCompleted(saveGame),
                     static_cast<int>(goal.targetRegion->levels.size()));
    // These goals are either met or not, so there is no progress to show.
    case Category::completeLevel:
    case Category::improveLevelRating:
    case Category::completeLevelDaily: return std::nullopt;
  }
  throw std::logic_error("Unknown contract category " + categoryName(goal.category));
}

// Takes the first name that is not empty: the override, then the translation for the contract's
// id, then the name of the goal's target.
std::string Contract::localizedName(LocalizationsHandler& localizations) const {
  if (!overrideName.empty()) return overrideName;
  std::string key = "contract " + contractId;
  if (!contractId.empty() && localizations.hasTranslation(key)) {
    std::string text = localizations.translate(key).value_or("");
    // An empty translation counts as none and falls through to the target's name.
    if (!text.empty()) return text;
  }
  switch (goal.category) {
    case Category::completeLevel:
    case Category::improveLevelRating:
    case Category::completeLevelDaily: return goal.targetLevelName();
    case Category::completeRegion: return goal.targetRegionName();
    // A goal that is a mere count has no target to be named after, so it ends at the general name
    // below.
    case Category::reachPassengers:
    case Category::reachCoins: break;
  }
  return "Contract";
}

std::string Contract::goalDescription(LocalizationsHandler& localizations) const {
  // A missing translation gives an empty text rather than an error.
  auto describe = [&](const char* key, const char* placeholder, const std::string& value) {
    return localizations.translate(key, placeholder, value).value_or("");
  };
  switch (goal.category) {
    case Category::completeLevel:
    case Category::completeLevelDaily:
      return describe("contract description complete level", "name", goal.targetLevelName());
    case Category::improveLevelRating:
      return describe("contract description complete level 3 stars", "name", goal.targetLevelName());
    case Category::reachPassengers:
      return describe("contract description reach passengers", "number", std::to_string(goal.countTarget));
    case Category::completeRegion:
      return describe("contract description complete region", "name", goal.targetRegionName());
    case Category::reachCoins:
      return describe("contract description earn coins", "number", std::to_string(goal.countTarget));
  }
  throw std::logic_error("Unknown category " + categoryName(goal.category));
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
  // Reached only by a value outside the enumeration. categoryFromName does not turn such a number
  // back into a category.
  return std::to_string(static_cast<int32_t>(category));
}

std::optional<Contract::Category> Contract::categoryFromName(const std::string& name) {
  // Compares with categoryName's own output, so the two directions cannot drift apart.
  for (Category category : allCategories)
    if (categoryName(category) == name) return category;
  return std::nullopt;
}

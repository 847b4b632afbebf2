/*
 * Works out which contracts are on offer and pays out fulfilled ones. A recursive walk passes
 * through completed contracts and lists the unfinished ones it reaches; the daily contract comes
 * last, from a cache that lives until resetRunState. The unlock levels, chain starts and icons are
 * copied from the catalogue once, in the constructor, so later changes to the catalogue's rules
 * are not seen here. A won level is noted through onLevelCompleted, after which collect can pay
 * the daily contract like any other.
 */
#include "progress/contracts_handler.h"

#include <algorithm>
#include <stdexcept>

#include "progress/level_info.h"
#include "progress/localizations_handler.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"

ContractsHandler::ContractsHandler(SaveGameHandler& saveGameHandler, LocalizationsHandler& localizations, Random& random)
    : localizationsHandler(localizations), dailyLevelSelection(saveGameHandler, random) {
  const ContentCatalogue::ContractRules& rules = saveGameHandler.catalogue().contractRules;
  dailyLevelSelection.excludedLevels = rules.excludedDailyLevels;
  unlocksProgressionContractsLevel = rules.unlocksProgressionContractsLevel;
  unlocksExtraContractsLevel = rules.unlocksExtraContractsLevel;
  unlocksAirportContract = rules.unlocksAirportContract;
  initialProgressionContract = rules.initialProgressionContract;
  initialStatsContract = rules.initialStatsContract;
  categoryIcons = rules.categoryIcons;
}

ContractsHandler& ContractsHandler::of(Engine& engine) {
  if (ContractsHandler* handler = engine.findShared<ContractsHandler>()) return *handler;
  engine.setShared(std::make_unique<ContractsHandler>(engine.shared<SaveGameHandler>(),
                                                      engine.shared<LocalizationsHandler>(), engine.random()));
  return *engine.findShared<ContractsHandler>();
}

// Both chains share result and arrivals, so a contract reached from each is listed once and its
// arrivals add up across them. The daily entry points into this handler's cache and must not be
// kept past resetRunState.
std::vector<const Contract*> ContractsHandler::currentContracts(const SaveGame& saveGame) {
  std::vector<const Contract*> result;
  std::unordered_map<const Contract*, int> arrivals;
  std::vector<const Contract*> path;
  if (initialProgressionContract && unlocksProgressionContractsLevel &&
      unlocksProgressionContractsLevel->isCompleted(saveGame))
    addUnfinishedContractsToList(*initialProgressionContract, saveGame, result, arrivals, path);
  if (initialStatsContract) addUnfinishedContractsToList(*initialStatsContract, saveGame, result, arrivals, path);
  if (const Contract* daily = currentDailyContract(saveGame)) result.push_back(daily);
  return result;
}

void ContractsHandler::addUnfinishedContractsToList(const Contract& contract, const SaveGame& saveGame,
                                                    std::vector<const Contract*>& result,
                                                    std::unordered_map<const Contract*, int>& arrivals,
                                                    std::vector<const Contract*>& path) {
  if (contract.isContractCompleted(saveGame)) {
    // The path holds just the completed contracts of the current route and is popped on the way
    // back. A lasting set of visited contracts would block the second route into a shared
    // contract, and its arrivals would never add up.
    path.push_back(&contract);
    for (const Contract* next : contract.nextContracts) {
      // Content refuses chains that loop; one made in code still ends here.
      if (!next || std::find(path.begin(), path.end(), next) != path.end()) continue;
      addUnfinishedContractsToList(*next, saveGame, result, arrivals, path);
    }
    path.pop_back();
    return;
  }
  if (std::find(result.begin(), result.end(), &contract) != result.end()) return;
  // With 2 required and completed predecessors A and B, the arrival through A makes the count 1
  // and returns; the one through B makes it 2 and lists the contract.
  if (contract.completedContractsRequired > 1) {
    int& count = arrivals[&contract];
    ++count;
    if (count < contract.completedContractsRequired) return;
  }
  result.push_back(&contract);
}

const Contract* ContractsHandler::currentDailyContract(const SaveGame& saveGame) {
  // Tested ahead of the cache, so a daily contract made earlier is still withheld from a save game
  // that has not completed the level.
  if (unlocksExtraContractsLevel && !unlocksExtraContractsLevel->isCompleted(saveGame)) return nullptr;
  if (cachedDailyContract_) return cachedDailyContract_.get();
  auto daily = std::make_unique<Contract>();
  daily->overrideName = localizationsHandler.translate("contract daily level").value_or("");
  daily->goal.category = Contract::Category::completeLevelDaily;
  daily->goal.targetLevel = dailyLevelSelection.levelForDay(saveGame.today());
  daily->points = dailyContractPoints;
  cachedDailyContract_ = std::move(daily);
  return cachedDailyContract_.get();
}

// readContractRules demands an icon for each category, so the throw is reached only with icons set
// up some other way.
const std::string& ContractsHandler::iconForCategory(Contract::Category category) const {
  for (const IconForCategory& entry : categoryIcons)
    if (entry.category == category) return entry.icon;
  throw std::logic_error("No icon for category " + Contract::categoryName(category));
}

const std::string& ContractsHandler::iconFor(const Contract& contract) const {
  return contract.icon.empty() ? iconForCategory(contract.goal.category) : contract.icon;
}

void ContractsHandler::onLevelCompleted(SaveGame& saveGame, const LevelInfo* level) {
  const Contract* daily = currentDailyContract(saveGame);
  // Levels are compared by address. The null test on level matters because targetLevel is itself
  // null when no level was left to draw.
  if (daily && level && daily->goal.targetLevel == level) saveGame.setDailyContractCompletion(true, false);
}

std::optional<ContractsHandler::Collection> ContractsHandler::collect(const Contract& contract, SaveGame& saveGame) {
  // A completed contract may well still be fulfilled (its level stays won): its points are paid once.
  if (!contract.isContractFulfilled(saveGame) || contract.isContractCompleted(saveGame)) return std::nullopt;
  Collection collection;
  contract.markAsCompleted(saveGame);
  // Read before the points are added, since a level-up changes both. With 400 points, 500 required
  // and a level-up, the card's bar runs from 400 to 500, whatever remains afterwards.
  collection.pointsRequired = saveGame.airportPointsRequiredForLevel(saveGame.getAirportLevel());
  collection.pointsBefore = saveGame.airportPoints;
  saveGame.addAirportPoints(contract.points, collection.didLevelUp);
  collection.pointsAfter =
      collection.didLevelUp && collection.pointsRequired ? *collection.pointsRequired : saveGame.airportPoints;
  collection.unlocksAirport = &contract == unlocksAirportContract;
  saveGame.saveIfNeeded();
  return collection;
}

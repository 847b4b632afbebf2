#pragma once
// The contracts of a run: which are on offer (the progression chain once its level is won, the statistics
// chain, the daily contract), the daily contract itself (made on first use, 200 points, kept for the rest of
// the run even past midnight), the icon of each category, the note of a won level and the collection of a
// fulfilled contract. A run-wide shared asset over the save-game handler's contracts: ContractsHandler::of(engine).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/engine.h"
#include "progress/content_catalogue.h"
#include "progress/contract.h"
#include "progress/daily_level_selection.h"

class LevelInfo;
class LocalizationsHandler;
class Random;
class SaveGame;
class SaveGameHandler;

class ContractsHandler : public SharedAsset {
 public:
  using IconForCategory = ContentCatalogue::CategoryIcon;

  // What a collection did to the airport, for the card's ceremony (airport points).
  struct Collection {
    std::optional<int> pointsRequired;  // for the next airport level before the points were added; none at the top
    int pointsBefore = 0;
    int pointsAfter = 0;  // where the bar ends: the points now, or pointsRequired after a level-up
    bool didLevelUp = false;
    bool unlocksAirport = false;  // it was unlocksAirportContract
  };

  static constexpr int dailyContractPoints = 200;

  // Settings from the handler's catalogue; the random source is the game's (the daily draw puts its state back).
  ContractsHandler(SaveGameHandler& saveGameHandler, LocalizationsHandler& localizationsHandler, Random& random);
  // The engine's handler, made over its shared save-game handler and translations on first use.
  static ContractsHandler& of(Engine& engine);

  LocalizationsHandler& localizationsHandler;
  DailyLevelSelection dailyLevelSelection;
  const LevelInfo* unlocksProgressionContractsLevel = nullptr;
  const LevelInfo* unlocksExtraContractsLevel = nullptr;  // none: the daily contract is always offered
  const Contract* unlocksAirportContract = nullptr;
  const Contract* initialProgressionContract = nullptr;
  const Contract* initialStatsContract = nullptr;
  std::vector<IconForCategory> categoryIcons;

  // In chain order: the progression chain's, the statistics chain's, then the daily contract.
  std::vector<const Contract*> currentContracts(const SaveGame& saveGame);
  // Null while unlocksExtraContractsLevel is not completed.
  const Contract* currentDailyContract(const SaveGame& saveGame);
  // A name in the icon sheet.
  const std::string& iconForCategory(Contract::Category category) const;
  // The contract's own icon, else its category's.
  const std::string& iconFor(const Contract& contract) const;

  // A won level, before the save: when it is today's daily level, the daily contract is fulfilled today.
  void onLevelCompleted(SaveGame& saveGame, const LevelInfo* level);
  // Collects a fulfilled contract that is not completed yet: marks it completed, adds its points to the airport
  // and saves. Nothing for one that is not fulfilled or already collected.
  std::optional<Collection> collect(const Contract& contract, SaveGame& saveGame);
  // The daily contract is made afresh on its next use.
  void resetRunState() override { cachedDailyContract_.reset(); }

 private:
  void addUnfinishedContractsToList(const Contract& contract, const SaveGame& saveGame,
                                    std::vector<const Contract*>& result,
                                    std::unordered_map<const Contract*, int>& arrivals,
                                    std::vector<const Contract*>& path);

  std::unique_ptr<Contract> cachedDailyContract_;
};

#pragma once
// The game's authored progress content, loaded once and never changed: levels, regions, airplane models,
// contracts, the airport level table, the handler's settings and the default save game. It owns every record;
// everything else holds plain pointers to them for the whole run.
//
// Files under content/ (references by id):
//   levels/<levelId>.json       one LevelInfo
//   regions.json                {"regions": [regionId, ...]}: the world map's order
//   regions/<regionId>.json     one WorldInfo; "levels" lists level ids in order
//   airplanes/<airplaneId>.json one AirplaneInfo
//   airport_levels.json         {"maxAirportLevel": n, "airportLevels": [{"pointsRequired": p}, ...]}
//   save_game_handler.json      unlocksPropelhatLevel, defaultLightAirplane, defaultHeavyAirplane
//   contracts/<chain>.json      {"contracts": [Contract, ...]}: one small table per chain; nextContracts by id
//   contracts_handler.json      the chains' roots, the levels that open them, category icons, daily levels
//   default_save.json           the authored default save game
#include <memory>
#include <string>
#include <vector>

#include "progress/airplane_info.h"
#include "progress/contract.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/world_info.h"

class ContentCatalogue {
 public:
  struct CategoryIcon {
    std::string icon;  // a picture of the icon sheet
    Contract::Category category = Contract::Category::completeLevel;
  };
  // What the contracts handler is authored with.
  struct ContractRules {
    const LevelInfo* unlocksProgressionContractsLevel = nullptr;
    const LevelInfo* unlocksExtraContractsLevel = nullptr;  // none: the daily contract is always offered
    const Contract* unlocksAirportContract = nullptr;
    const Contract* initialProgressionContract = nullptr;
    const Contract* initialStatsContract = nullptr;  // none: no statistics chain
    std::vector<CategoryIcon> categoryIcons;          // one for every category
    std::vector<const LevelInfo*> excludedDailyLevels;  // never the daily level
  };

  // Catalogue order: the levels of the regions in region order, then the levels of no region by file name.
  std::vector<std::unique_ptr<LevelInfo>> levels;
  std::vector<std::unique_ptr<WorldInfo>> regions;      // region order
  std::vector<std::unique_ptr<AirplaneInfo>> airplanes;  // by file name
  std::vector<std::unique_ptr<Contract>> contracts;     // by file name, then in file order
  ContractRules contractRules;
  int maxAirportLevel = 1;
  std::vector<int> airportPointsRequired;  // entry i: points from airport level i + 1 to i + 2
  const LevelInfo* unlocksPropelhatLevel = nullptr;
  const AirplaneInfo* defaultLightAirplane = nullptr;
  const AirplaneInfo* defaultHeavyAirplane = nullptr;
  SaveGame defaultSaveGame;  // its handler is set by the SaveGameHandler that uses it

  // Loads and checks everything under the content folder; throws ContentError naming file, field and cause.
  static std::unique_ptr<ContentCatalogue> load();

  const LevelInfo* findLevel(const std::string& id) const;
  const WorldInfo* findRegion(const std::string& id) const;
  const AirplaneInfo* findAirplane(const std::string& id) const;
  const Contract* findContract(const std::string& id) const;

  LevelInfo& addLevel(const std::string& id);
  WorldInfo& addRegion(const std::string& id);
  AirplaneInfo& addAirplane(const std::string& id, AirplaneClass airplaneClass);
  Contract& addContract(const std::string& id);
};

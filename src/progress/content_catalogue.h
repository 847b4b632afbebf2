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
  // Catalogue order: the levels of the regions in region order, then the levels of no region by file name.
  std::vector<std::unique_ptr<LevelInfo>> levels;
  std::vector<std::unique_ptr<WorldInfo>> regions;      // region order
  std::vector<std::unique_ptr<AirplaneInfo>> airplanes;  // by file name
  std::vector<std::unique_ptr<Contract>> contracts;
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

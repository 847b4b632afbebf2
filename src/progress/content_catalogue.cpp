/*
 * Finds the catalogue's records by id and appends new ones. The finders share one search from
 * front to back, which gives the first match, or null when there is none. The adders append a
 * record holding little more than its id and return it for the caller to fill in; they do not look
 * for an id already in use.
 */
#include "progress/content_catalogue.h"

namespace {
template <class Record, class Id>
const Record* findById(const std::vector<std::unique_ptr<Record>>& records, const std::string& id, Id idOf) {
  for (const auto& record : records)
    if (idOf(*record) == id) return record.get();
  return nullptr;
}
}  // namespace

const LevelInfo* ContentCatalogue::findLevel(const std::string& id) const {
  return findById(levels, id, [](const LevelInfo& r) -> const std::string& { return r.levelId; });
}

const WorldInfo* ContentCatalogue::findRegion(const std::string& id) const {
  return findById(regions, id, [](const WorldInfo& r) -> const std::string& { return r.regionId; });
}

const AirplaneInfo* ContentCatalogue::findAirplane(const std::string& id) const {
  return findById(airplanes, id, [](const AirplaneInfo& r) -> const std::string& { return r.airplaneId; });
}

const Contract* ContentCatalogue::findContract(const std::string& id) const {
  return findById(contracts, id, [](const Contract& r) -> const std::string& { return r.contractId; });
}

LevelInfo& ContentCatalogue::addLevel(const std::string& id) {
  // The vector may move its slots when it grows, but the reference returned below is to the level
  // itself, which stays put.
  auto& level = levels.emplace_back(std::make_unique<LevelInfo>());
  level->levelId = id;
  // The scene takes the level's id as its name unless the caller sets another.
  level->sceneName = id;
  return *level;
}

WorldInfo& ContentCatalogue::addRegion(const std::string& id) {
  auto& region = regions.emplace_back(std::make_unique<WorldInfo>());
  region->regionId = id;
  return *region;
}

AirplaneInfo& ContentCatalogue::addAirplane(const std::string& id, AirplaneClass airplaneClass) {
  auto& airplane = airplanes.emplace_back(std::make_unique<AirplaneInfo>());
  airplane->airplaneId = id;
  airplane->airplaneClass = airplaneClass;
  // A starting value that the caller may replace.
  airplane->modelName = id;
  return *airplane;
}

Contract& ContentCatalogue::addContract(const std::string& id) {
  auto& contract = contracts.emplace_back(std::make_unique<Contract>());
  contract->contractId = id;
  return *contract;
}

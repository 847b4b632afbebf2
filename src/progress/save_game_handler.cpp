/*
 * Builds the one running save game and resolves stored ids to content records. The constructor
 * takes the default save game and the lookup tables from the catalogue; the first getSaveGame
 * clones that default, loads the file over the clone, then fills in missing basics and migrates.
 * Later calls return the same object until clearState drops it.
 */
#include "progress/save_game_handler.h"

#include <stdexcept>

#include "engine/device.h"
#include "engine/file_system.h"
#include "progress/content_catalogue.h"
#include "progress/file_reader.h"
#include "progress/save_game_migrator12.h"

SaveGameHandler::SaveGameHandler(Engine& engine) : SaveGameHandler(ContentCatalogue::load(), engine.device()) {}

SaveGameHandler::SaveGameHandler(std::shared_ptr<const ContentCatalogue> catalogue, Device& device)
    : catalogue_(std::move(catalogue)), device_(device) {
  // Read through the member, because the parameter has been moved from.
  const ContentCatalogue& c = *catalogue_;
  defaultSaveGame = c.defaultSaveGame;
  defaultSaveGame.saveGameHandler = this;
  unlocksPropelhatLevel = c.unlocksPropelhatLevel;
  defaultLightAirplane = c.defaultLightAirplane;
  defaultHeavyAirplane = c.defaultHeavyAirplane;
  // These tables hold plain pointers into the catalogue; the shared ownership in catalogue_ keeps
  // them valid for the handler's lifetime.
  for (const auto& level : c.levels) allLevels.push_back(level.get());
  for (const auto& region : c.regions) allRegions.push_back(region.get());
  for (const auto& airplane : c.airplanes) allAirplanes.push_back(airplane.get());
  for (const auto& contract : c.contracts) allContracts.push_back(contract.get());
  maxAirportLevel = c.maxAirportLevel;
  for (int points : c.airportPointsRequired) airportLevels.push_back({points});
}

SaveGameHandler::~SaveGameHandler() = default;

SaveGame& SaveGameHandler::getSaveGame() {
  // The returned reference dies with clearState or resetRunState, so callers should not keep it
  // across those.
  if (saveGame_) return *saveGame_;
  saveGame_ = std::make_unique<SaveGame>(defaultSaveGame);
  SaveGame& saveGame = *saveGame_;
  // The clone starts without unsaved changes; validation below may set the flag again, for
  // instance by selecting an airplane.
  saveGame.needsSave = false;
  // Must be set before the load, which dereferences this pointer.
  saveGame.saveGameHandler = this;
  try {
    FileReader::load(saveGame.path(), saveGame, *saveGame.saveGameHandler);
    validateSaveGame(saveGame);
  } catch (...) {
    saveGame_.reset();  // a fatal content fault must not leave a half-made save game for the next caller
    throw;
  }
  return saveGame;
}

void SaveGameHandler::clearState() { saveGame_.reset(); }

// Runs after the file is read, so it only fills gaps: an existing selection is kept, and a default
// that the content does not define is skipped. Migration comes last and sees the completed state.
void SaveGameHandler::validateSaveGame(SaveGame& saveGame) {
  if (!saveGame.selectedLightAirplane && defaultLightAirplane) saveGame.selectAirplane(defaultLightAirplane);
  if (!saveGame.selectedHeavyAirplane && defaultHeavyAirplane) saveGame.selectAirplane(defaultHeavyAirplane);
  if (defaultLightAirplane && !defaultLightAirplane->isUnlocked(saveGame)) saveGame.unlockAirplane(defaultLightAirplane);
  if (defaultHeavyAirplane && !defaultHeavyAirplane->isUnlocked(saveGame)) saveGame.unlockAirplane(defaultHeavyAirplane);
  SaveGameMigrator12::handleUpgrade11to12(saveGame, *this);
}

namespace {
template <class Record, class IdOf>
const Record* lookUp(const std::vector<const Record*>& records, const std::optional<std::string>& id, bool orNull,
                     const char* kind, IdOf idOf) {
  // A null id is no error even when orNull is false; only an id without a match can throw. The
  // search is linear and the first match wins.
  if (!id) return nullptr;
  for (const Record* record : records)
    if (idOf(*record) == *id) return record;
  if (orNull) return nullptr;
  throw std::runtime_error(std::string(kind) + " with id `" + *id + "` not found");
}
}  // namespace

const LevelInfo* SaveGameHandler::levelWithId(const std::optional<std::string>& id, bool orNull) const {
  // The spelled-out return type matters: without it the lambda would return a copy of the id for
  // every record compared.
  return lookUp(allLevels, id, orNull, "Level", [](const LevelInfo& r) -> const std::string& { return r.levelId; });
}

const WorldInfo* SaveGameHandler::regionWithId(const std::optional<std::string>& id, bool orNull) const {
  return lookUp(allRegions, id, orNull, "Region", [](const WorldInfo& r) -> const std::string& { return r.regionId; });
}

const AirplaneInfo* SaveGameHandler::airplaneWithId(const std::optional<std::string>& id, bool orNull) const {
  return lookUp(allAirplanes, id, orNull, "Airplane",
                [](const AirplaneInfo& r) -> const std::string& { return r.airplaneId; });
}

const Contract* SaveGameHandler::contractWithId(const std::optional<std::string>& id, bool orNull) const {
  return lookUp(allContracts, id, orNull, "Contract",
                [](const Contract& r) -> const std::string& { return r.contractId; });
}

// The override is not owned and must outlive its use here; setting it to null brings the real file
// system back.
FileSystem& SaveGameHandler::fileSystem() { return fileSystem_ ? *fileSystem_ : FileSystem::real(); }

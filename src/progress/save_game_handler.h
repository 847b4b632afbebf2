#pragma once
// The one owner of the running save game and of the progress content, shared by every scene of a run
// (engine.shared<SaveGameHandler>()). The save game is made on first use: a copy of the authored default, the save
// file read into it, validated and migrated. The handler also turns ids stored in the file back into records.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "progress/save_game.h"

class AirplaneInfo;
class ContentCatalogue;
class Contract;
class Device;
class FileSystem;
class LevelInfo;
class WorldInfo;

class SaveGameHandler : public SharedAsset {
 public:
  struct AirportLevel {
    int pointsRequired = 0;  // entry i: from airport level i + 1 to i + 2
  };

  // The catalogue of the content folder (throws ContentError for faulty content), on the engine's device.
  explicit SaveGameHandler(Engine& engine);
  SaveGameHandler(std::shared_ptr<const ContentCatalogue> catalogue, Device& device);
  ~SaveGameHandler() override;
  SaveGameHandler(const SaveGameHandler&) = delete;
  SaveGameHandler& operator=(const SaveGameHandler&) = delete;

  SaveGame defaultSaveGame;  // cloned to make the running save game
  const LevelInfo* unlocksPropelhatLevel = nullptr;
  const AirplaneInfo* defaultLightAirplane = nullptr;
  const AirplaneInfo* defaultHeavyAirplane = nullptr;
  std::vector<const LevelInfo*> allLevels;  // catalogue order; the lookup table for level ids
  std::vector<const WorldInfo*> allRegions;
  std::vector<const AirplaneInfo*> allAirplanes;
  std::vector<const Contract*> allContracts;
  int maxAirportLevel = 1;  // at or above it the airport-point bars show no fill
  std::vector<AirportLevel> airportLevels;

  // The running save game, made on first use.
  SaveGame& getSaveGame();
  bool hasSaveGame() const { return saveGame_ != nullptr; }
  // Forgets the running save game; the next getSaveGame builds it again from the default and the file.
  void clearState();
  // The save game is forgotten (clearState), so the next use reads the file again.
  void resetRunState() override { clearState(); }

  // Null for a null id. No match: null when orNull, else the fatal error "Level with id `x` not found" (and so on).
  const LevelInfo* levelWithId(const std::optional<std::string>& id, bool orNull = true) const;
  const WorldInfo* regionWithId(const std::optional<std::string>& id, bool orNull = true) const;
  const AirplaneInfo* airplaneWithId(const std::optional<std::string>& id, bool orNull = true) const;
  const Contract* contractWithId(const std::optional<std::string>& id, bool orNull = true) const;

  const ContentCatalogue& catalogue() const { return *catalogue_; }

  // The device whose data folder, language, date and orientation the save game uses.
  Device& device() { return device_; }
  // Where the save file is read and written; the machine's unless set (tests make it fail).
  FileSystem& fileSystem();
  void setFileSystem(FileSystem* fileSystem) { fileSystem_ = fileSystem; }

  // A save file that exists but could not be read is kept aside before the first save replaces it.
  void noteUnreadableFile(const std::string& path) { unreadableFiles_.insert(path); }
  bool isUnreadableFile(const std::string& path) const { return unreadableFiles_.count(path) > 0; }
  void forgetUnreadableFile(const std::string& path) { unreadableFiles_.erase(path); }

  // Why the save file does not hold the running save game: the last save (or removal) failed, and none has
  // succeeded since. The run goes on; the program reports it on leaving.
  const std::optional<std::string>& saveFailure() const { return saveFailure_; }
  void noteSaveFailure(const std::string& message) { saveFailure_ = message; }
  void clearSaveFailure() { saveFailure_.reset(); }

 private:
  void validateSaveGame(SaveGame& saveGame);

  std::shared_ptr<const ContentCatalogue> catalogue_;
  std::unique_ptr<SaveGame> saveGame_;  // the running save game (`_saveGame`)
  Device& device_;
  FileSystem* fileSystem_ = nullptr;
  std::set<std::string> unreadableFiles_;
  std::optional<std::string> saveFailure_;
};

/*
 * Turns a live save game into its stored record and puts that record on disk, or deletes the file.
 * Content pointers become ids on the way out, so the file holds no addresses. A save runs in a
 * fixed order: build the bytes, follow links, move an unreadable file aside, then replace the
 * target. Disk access goes through the handler's file system, or the real one without a handler,
 * and the handler also carries the unreadable mark and the pending failure between calls.
 */
#include "progress/file_saver.h"

#include "engine/file_system.h"
#include "engine/log.h"
#include "progress/airplane_info.h"
#include "progress/contract.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"

namespace {
std::optional<std::string> airplaneId(const AirplaneInfo* airplane) {
  if (!airplane) return std::nullopt;
  return airplane->airplaneId;
}

// The first name beside `path` that is free: path.unreadable-1, -2, ...
std::string asideName(const std::string& path, FileSystem& fileSystem) {
  // Counts up from 1 until a name is free, so files kept aside earlier are not chosen: with -1 and
  // -2 present the result ends in -3.
  for (int n = 1;; ++n) {
    std::string candidate = path + ".unreadable-" + std::to_string(n);
    if (!fileSystem.exists(candidate)) return candidate;
  }
}
}  // namespace

// An entry without a level is kept with an empty id and its rating, so the stored list has the
// length and order of the live one.
std::vector<std::optional<LevelSaveData>> FileSaver::getCompletedLevels(const SaveGame& saveGame) {
  std::vector<std::optional<LevelSaveData>> levels;
  levels.reserve(saveGame.completedLevels.size());
  for (const LevelData& data : saveGame.completedLevels) {
    std::optional<std::string> id;
    if (data.level) id = data.level->levelId;
    levels.push_back(LevelSaveData{id, static_cast<int32_t>(data.rating)});
  }
  return levels;
}

// Null pointers become empty ids instead of being skipped, which keeps the positions of the live
// list.
std::vector<std::optional<std::string>> FileSaver::getUnlockedAirplanes(const SaveGame& saveGame) {
  std::vector<std::optional<std::string>> ids;
  ids.reserve(saveGame.unlockedAirplanes.size());
  for (const AirplaneInfo* airplane : saveGame.unlockedAirplanes) ids.push_back(airplaneId(airplane));
  return ids;
}

std::vector<std::optional<std::string>> FileSaver::getCompletedContracts(const SaveGame& saveGame) {
  std::vector<std::optional<std::string>> ids;
  ids.reserve(saveGame.completedContracts.size());
  for (const Contract* contract : saveGame.completedContracts)
    ids.push_back(contract ? std::optional<std::string>(contract->contractId) : std::nullopt);
  return ids;
}

// Gives no id when nothing is equipped and there is either no handler or no default model in it.
std::optional<std::string> FileSaver::getSelectedLightAirplaneId(const SaveGame& saveGame) {
  if (saveGame.selectedLightAirplane) return airplaneId(saveGame.selectedLightAirplane);
  return airplaneId(saveGame.saveGameHandler ? saveGame.saveGameHandler->defaultLightAirplane : nullptr);
}

std::optional<std::string> FileSaver::getSelectedHeavyAirplaneId(const SaveGame& saveGame) {
  if (saveGame.selectedHeavyAirplane) return airplaneId(saveGame.selectedHeavyAirplane);
  return airplaneId(saveGame.saveGameHandler ? saveGame.saveGameHandler->defaultHeavyAirplane : nullptr);
}

SaveGameData FileSaver::serializeSaveGame(const SaveGame& s) {
  SaveGameData d;
  d.fps = static_cast<int32_t>(s.fpsSetting);
  d.coins = s.coins;
  d.soundsEnabled = s.soundsEnabled;
  d.musicEnabled = s.musicEnabled;
  d.colorblindModeEnabled = s.colorblindModeEnabled;
  d.didShowDifficultyExplanation = s.didShowDifficultyExplanation;
  d.didShowPropelhatExplanation = s.didShowPropelhatExplanation;
  d.languageId = s.language;
  d.buildNumber = s.buildNumber;
  d.completedLevels = getCompletedLevels(s);
  // Without a recently completed level the id keeps the value a fresh record starts with; the
  // focused region below works the same way.
  if (s.recentlyCompletedLevel) d.recentlyCompletedLevelId = s.recentlyCompletedLevel->levelId;
  d.recentlyCompletedLevelRatingBefore = static_cast<int32_t>(s.recentlyCompletedLevelRatingBefore);
  if (s.focusedRegion) d.focusedRegionId = s.focusedRegion->regionId;
  d.unlockedAirplaneIds = getUnlockedAirplanes(s);
  // A default model is written just like a chosen one, so the record does not tell the two apart.
  d.selectedLightAirplaneId = getSelectedLightAirplaneId(s);
  d.selectedHeavyAirplaneId = getSelectedHeavyAirplaneId(s);
  d.completedContracts = getCompletedContracts(s);
  d.lastFulfilledDailyContract = {s.lastFulfilledDailyContract.day, s.lastFulfilledDailyContract.month,
                                  s.lastFulfilledDailyContract.year};
  d.lastCompletedDailyContract = {s.lastCompletedDailyContract.day, s.lastCompletedDailyContract.month,
                                  s.lastCompletedDailyContract.year};
  d.airportName = s.airportName;
  d.airportLevel = s.airportLevel;
  d.airportPoints = s.airportPoints;
  d.airportLevelAnimated = s.airportLevelAnimated;
  d.passengersTransported = s.passengersTransported;
  d.upgradeXmasWorldDisplayed = s.upgradeXmasWorldDisplayed;
  d.upgradeWinterMetroWorldDisplayed = s.upgradeWinterMetroWorldDisplayed;
  d.upgradeArmyWorldDisplayed = s.upgradeArmyWorldDisplayed;
  d.upgradeDidMigrateTo12Contracts = s.upgradeDidMigrateTo12Contracts;
  d.upgradeDidUnlockBadges = s.upgradeDidUnlockBadges;
  d.orientationLock = s.orientationLock;
  return d;
}

bool FileSaver::save(const std::string& path, const SaveGame& saveGame) {
  SaveGameHandler* handler = saveGame.saveGameHandler;
  FileSystem& fileSystem = handler ? handler->fileSystem() : FileSystem::real();
  // Serialised before the disk is touched, so an exception thrown here leaves the existing file as
  // it was.
  std::vector<uint8_t> bytes = serializeSaveGame(saveGame).toFile();
  // Logs the message, notes it with the handler if there is one, and returns false so that each
  // failing step can end in a single return.
  auto failed = [handler](const std::string& message) {
    Log::info(message);
    if (handler) handler->noteSaveFailure(message);
    return false;
  };
  // A save file that is a link to one kept elsewhere stays a link: the file it leads to is replaced, in its folder.
  std::string target = fileSystem.resolveLinks(path);
  std::string error;
  // The unreadable mark is looked up under the path as given, while the disk operations below use
  // the resolved target; deleteFile clears the mark under that same unresolved path.
  if (handler && handler->isUnreadableFile(path)) {
    // The player's progress may still be in there: never replace it unseen.
    if (fileSystem.exists(target)) {
      std::string aside = asideName(target, fileSystem);
      // A failed rename returns before the replacement and before the mark is cleared, so the old
      // file stays in place and the next save tries the move again.
      if (!fileSystem.rename(target, aside, error))
        return failed("Couldn't save file: the unreadable save file could not be kept aside: " + error);
      Log::warning("Kept the unreadable save file as " + aside);
    }
    // Cleared only once the old file has been moved or found absent. If the replacement below then
    // fails, the next save goes straight to replacing, with the old contents already kept aside.
    handler->forgetUnreadableFile(path);
  }
  if (!fileSystem.replaceFile(target, bytes.data(), bytes.size(), error)) return failed("Couldn't save file: " + error);
  if (handler) handler->clearSaveFailure();  // the file holds everything now, whatever failed before
  return true;
}

bool FileSaver::deleteFile(const std::string& path, SaveGameHandler* saveGameHandler) {
  FileSystem& fileSystem = saveGameHandler ? saveGameHandler->fileSystem() : FileSystem::real();
  std::string error;
  // Through a link, as a save writes: the link stays, for the next save to write through again.
  if (!fileSystem.remove(fileSystem.resolveLinks(path), error)) {
    // On this path the unreadable mark stays set, so a later save still moves the remaining file
    // aside before writing.
    Log::error("Couldn't remove save data: " + error);
    if (saveGameHandler) saveGameHandler->noteSaveFailure("Couldn't remove save data: " + error);
    return false;
  }
  // The player asked for everything to go: a file kept aside earlier stays, but nothing is pending any more.
  if (saveGameHandler) {
    saveGameHandler->forgetUnreadableFile(path);
    saveGameHandler->clearSaveFailure();
  }
  return true;
}

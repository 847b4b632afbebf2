/*
 * Reads a save file and turns its stored ids and numbers into a SaveGame that points at catalogue
 * records. load fetches and parses the bytes, then deserializeSaveData resolves the ids through
 * the handler and brings out-of-range values back into range. Unknown entries in the lists are
 * logged and dropped, so one stale id does not cost the player the rest of the file. When load
 * returns false, the save game passed in is unchanged.
 */
#include "progress/file_reader.h"

#include <stdexcept>

#include "engine/file_system.h"
#include "engine/log.h"
#include "progress/airplane_info.h"
#include "progress/save_game_handler.h"

namespace {
// Values outside the enumerations can only come from a foreign file; they are brought into range so that no
// rule ever sees a rating above hat4 or a frame rate the game has no setting for.
LevelRating ratingFromStored(int32_t value) {
  // Clamped before the cast: -1 becomes none, and anything above hat4 becomes hat4.
  if (value < 0) return LevelRating::none;
  if (value > static_cast<int32_t>(LevelRating::hat4)) return LevelRating::hat4;
  return static_cast<LevelRating>(value);
}

FPSSetting fpsFromStored(int32_t value) {
  switch (value) {
    case 60: return FPSSetting::fps60;
    case 120: return FPSSetting::fps120;
    default: return FPSSetting::fps30;  // 0 when the stream lacks it
  }
}

int languageFromStored(int32_t value) {
  // 0 is what a stream without the member reads as: follow the device.
  if (value <= 0 || value > kLanguageUnknown) return kLanguageUnknown;
  return value;
}

Date dateFromStored(const DateSaveData& date) { return {date.day, date.month, date.year}; }

// The stored model when it exists and fits the slot, else the handler's default for the slot.
const AirplaneInfo* selected(const std::optional<std::string>& id, AirplaneClass slot, const AirplaneInfo* fallback,
                             SaveGameHandler& handler, const char* fatal) {
  // A stored model of the wrong class counts as missing, so a heavy airplane saved in the light
  // slot gives way to the light default. The throw is left for a handler that has no default for
  // the slot either.
  const AirplaneInfo* airplane = handler.airplaneWithId(id, true);
  if (airplane && airplane->airplaneClass != slot) airplane = nullptr;
  if (!airplane) airplane = fallback;
  if (!airplane) throw std::runtime_error(fatal);
  return airplane;
}
}  // namespace

std::vector<LevelData> FileReader::getCompletedLevels(const SaveGameData& saveData, SaveGameHandler& handler) {
  std::vector<LevelData> levels;
  // A file without the list gives an empty result, not a failure; the airplane and contract lists
  // below do the same.
  if (!saveData.completedLevels) return levels;
  for (const auto& element : *saveData.completedLevels) {
    // Empty entries are skipped silently, while ids the handler cannot resolve are logged. The
    // remaining entries keep their stored order, and repeated ones are not merged.
    if (!element) continue;
    const LevelInfo* level = handler.levelWithId(element->levelId, true);
    if (!level) {
      Log::error("Unknown level id: " + element->levelId.value_or(""));
      continue;
    }
    levels.push_back({level, ratingFromStored(element->rating)});
  }
  return levels;
}

std::vector<const AirplaneInfo*> FileReader::getUnlockedAirplanes(const SaveGameData& saveData,
                                                                  SaveGameHandler& handler) {
  std::vector<const AirplaneInfo*> airplanes;
  if (!saveData.unlockedAirplaneIds) return airplanes;
  // Only the id is resolved here; which class the airplane belongs to matters later, when a slot
  // is filled.
  for (const auto& id : *saveData.unlockedAirplaneIds) {
    const AirplaneInfo* airplane = handler.airplaneWithId(id, true);
    if (!airplane) {
      Log::error("Unknown airplane id: " + id.value_or(""));
      continue;
    }
    airplanes.push_back(airplane);
  }
  return airplanes;
}

std::vector<const Contract*> FileReader::getCompletedContracts(const SaveGameData& saveData,
                                                               SaveGameHandler& handler) {
  std::vector<const Contract*> contracts;
  if (!saveData.completedContracts) return contracts;
  for (const auto& id : *saveData.completedContracts) {
    // The handler finds contracts by their id, so renaming an authored contractId makes the
    // completed entry unknown and the contract counts as not completed.
    const Contract* contract = handler.contractWithId(id, true);
    if (!contract) {
      Log::error("Unknown contract id: " + id.value_or(""));
      continue;
    }
    contracts.push_back(contract);
  }
  return contracts;
}

const AirplaneInfo* FileReader::getSelectedLightAirplane(const SaveGameData& saveData, SaveGameHandler& handler) {
  return selected(saveData.selectedLightAirplaneId, AirplaneClass::light, handler.defaultLightAirplane, handler,
                  "Couldn't get default light airplane!");
}

const AirplaneInfo* FileReader::getSelectedHeavyAirplane(const SaveGameData& saveData, SaveGameHandler& handler) {
  return selected(saveData.selectedHeavyAirplaneId, AirplaneClass::heavy, handler.defaultHeavyAirplane, handler,
                  "Couldn't get default heavy airplane!");
}

void FileReader::deserializeSaveData(const SaveGameData& d, SaveGame& saveGame, SaveGameHandler& handler) {
  // Built aside and swapped in, so that a fatal fault halfway leaves the save game as it was.
  SaveGame s = saveGame;
  s.completedLevels = getCompletedLevels(d, handler);
  s.unlockedAirplanes = getUnlockedAirplanes(d, handler);
  s.completedContracts = getCompletedContracts(d, handler);
  s.fpsSetting = fpsFromStored(d.fps);
  // An id that is absent or unknown leaves a null pointer here, without a log entry; focusedRegion
  // behaves the same way. Code that reads either has to allow for null.
  s.recentlyCompletedLevel = handler.levelWithId(d.recentlyCompletedLevelId, true);
  s.recentlyCompletedLevelRatingBefore = ratingFromStored(d.recentlyCompletedLevelRatingBefore);
  s.focusedRegion = handler.regionWithId(d.focusedRegionId, true);
  // This call and the next are the ones that can end in the fatal error about a missing default
  // airplane.
  s.selectedLightAirplane = getSelectedLightAirplane(d, handler);
  s.selectedHeavyAirplane = getSelectedHeavyAirplane(d, handler);
  s.airportName = d.airportName.value_or("");
  s.coins = d.coins;
  s.airportLevel = d.airportLevel;
  s.airportPoints = d.airportPoints;
  s.passengersTransported = d.passengersTransported;
  s.airportLevelAnimated = d.airportLevelAnimated;
  s.lastFulfilledDailyContract = dateFromStored(d.lastFulfilledDailyContract);
  s.lastCompletedDailyContract = dateFromStored(d.lastCompletedDailyContract);
  s.soundsEnabled = d.soundsEnabled;
  s.musicEnabled = d.musicEnabled;
  s.colorblindModeEnabled = d.colorblindModeEnabled;
  s.language = languageFromStored(d.languageId);
  s.didShowDifficultyExplanation = d.didShowDifficultyExplanation;
  s.buildNumber = d.buildNumber;
  s.upgradeXmasWorldDisplayed = d.upgradeXmasWorldDisplayed;
  s.upgradeWinterMetroWorldDisplayed = d.upgradeWinterMetroWorldDisplayed;
  s.upgradeArmyWorldDisplayed = d.upgradeArmyWorldDisplayed;
  s.upgradeDidMigrateTo12Contracts = d.upgradeDidMigrateTo12Contracts;
  s.upgradeDidUnlockBadges = d.upgradeDidUnlockBadges;
  s.orientationLock = d.orientationLock;
  s.didShowPropelhatExplanation = d.didShowPropelhatExplanation;
  // Nothing after this point can fail. Because s began as a copy, members that are not assigned
  // above keep the values they had before loading.
  saveGame = std::move(s);
}

// Returns true only once the save game has been replaced. A missing file and an unreadable one
// both give false, but only the unreadable one is reported to the handler through
// noteUnreadableFile.
bool FileReader::load(const std::string& path, SaveGame& saveGame, SaveGameHandler& handler) {
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string error;
  // The size limit goes into the read itself, so an oversized file is turned down here and never
  // reaches the parser.
  if (!handler.fileSystem().readFile(path, kMaxSaveFileBytes, bytes, missing, error)) {
    // A first start has no file: that is no failure.
    if (missing) {
      Log::info("No save file yet: " + path);
      return false;
    }
    Log::info("Couldn't read file: " + error);
    handler.noteUnreadableFile(path);
    return false;
  }
  SaveGameData data;
  try {
    data = SaveGameData::fromFile(bytes);
  } catch (const SaveFileError& e) {
    Log::info("Couldn't read file: " + path + ": " + e.what());
    handler.noteUnreadableFile(path);
    return false;
  }
  // Kept outside the try block: a missing default airplane is a fault of the content, not of the
  // file, so its error goes on to the caller and the file is not noted as unreadable.
  deserializeSaveData(data, saveGame, handler);
  return true;
}

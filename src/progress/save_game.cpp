/*
 * Holds the rules by which the player's progress and settings change, and connects them to the
 * file on disk. Most setters change a field and call setNeedsSave; saveIfNeeded then writes
 * through FileSaver only while needsSave is set, so several changes can share one write. Level
 * tables, the device and the data folder come from saveGameHandler, and many methods have a
 * fallback for when it is null.
 */
#include "progress/save_game.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "engine/device.h"
#include "progress/airplane_info.h"
#include "progress/file_reader.h"
#include "progress/file_saver.h"
#include "progress/save_game_handler.h"

namespace {
// Balances read from a file may sit at the limits of 32 bits; adding to them must not overflow.
int saturatingAdd(int a, int b) {
  // Widened before adding, so the sum itself cannot overflow: 2147483647 + 5 is clamped back to
  // 2147483647.
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

// Resets only the fields listed here; coins, airplanes and contracts keep their values. It does
// not call setNeedsSave, so it causes no write by itself.
void SaveGame::setDefaultSettings() {
  completedLevels.clear();
  fpsSetting = FPSSetting::fps30;
  airportLevel = 1;
  soundsEnabled = true;
  musicEnabled = true;
  language = kLanguageUnknown;
  upgradeXmasWorldDisplayed = true;
  upgradeWinterMetroWorldDisplayed = true;
  upgradeDidMigrateTo12Contracts = true;
}

// Levels are matched by pointer, so level must be the same LevelInfo object that was stored. A
// level without an entry counts as none.
LevelRating SaveGame::getLevelRating(const LevelInfo* level) const {
  for (const LevelData& data : completedLevels)
    if (data.level == level) return data.rating;
  return LevelRating::none;
}

bool SaveGame::propelHatUnlocked() const {
  if (!saveGameHandler || !saveGameHandler->unlocksPropelhatLevel) return false;
  return getLevelRating(saveGameHandler->unlocksPropelhatLevel) != LevelRating::none;
}

// Levels count from 1 and the table from 0: with three entries, levels 1 to 3 have a requirement,
// while 0 and 4 give nullopt.
std::optional<int> SaveGame::airportPointsRequiredForLevel(int level) const {
  if (!saveGameHandler) return std::nullopt;
  const auto& table = saveGameHandler->airportLevels;
  int index = level - 1;
  if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
  return table[static_cast<size_t>(index)].pointsRequired;
}

// A language chosen by the player wins over the device's; kLanguageUnknown means that none was
// chosen.
int SaveGame::getLanguage() const {
  if (language != kLanguageUnknown) return language;
  return saveGameHandler ? saveGameHandler->device().systemLanguage : Device::fixedLanguage;
}

Date SaveGame::today() const {
  return saveGameHandler ? Date::today(saveGameHandler->device()) : Date::of(Device::fixedDate);
}

std::string SaveGame::path() const {
  std::string folder = saveGameHandler ? saveGameHandler->device().dataFolder : Device::defaultDataFolder();
  return folder + "/" + filename;
}

void SaveGame::setLevelRating(const LevelInfo* level, LevelRating rating, bool setRecentlyCompleted) {
  setNeedsSave();
  if (setRecentlyCompleted && recentlyCompletedLevel != level) {
    recentlyCompletedLevel = level;
    // Must be read before completedLevels is updated below, or it would already hold the new
    // rating. Setting the same recent level again skips this block and keeps the first rating from
    // before.
    recentlyCompletedLevelRatingBefore = getLevelRating(level);
    // The same rating again: nothing new for the world map to present.
    if (recentlyCompletedLevelRatingBefore == rating) recentlyCompletedLevel = nullptr;
  }
  for (LevelData& data : completedLevels) {
    if (data.level != level) continue;
    if (rating >= data.rating) data.rating = rating;  // a worse result never replaces a better one
    return;
  }
  completedLevels.push_back({level, rating});
}

void SaveGame::addCoins(int amount, bool andSave) {
  coins = saturatingAdd(coins, amount);
  setNeedsSave();
  if (andSave) saveIfNeeded();
}

void SaveGame::addTransportedPassengers(int passengerCount) {
  passengersTransported = saturatingAdd(passengersTransported, passengerCount);
  setNeedsSave();
}

void SaveGame::addDifficulty(float difficultyChange) {
  // Held between 0.6 and 1.0: a change of -0.1 from 0.65 gives 0.6.
  difficultyTimescale = std::clamp(difficultyTimescale + difficultyChange, 0.6f, 1.0f);
  setNeedsSave();
}

void SaveGame::resetRecentlyCompletedLevel() {
  if (!recentlyCompletedLevel) return;
  recentlyCompletedLevel = nullptr;
  setNeedsSave();
}

void SaveGame::setFocusedRegion(const WorldInfo* region) {
  focusedRegion = region;
  setNeedsSave();
}

void SaveGame::setAirportName(const std::string& name) {
  if (name == airportName) return;
  airportName = name;
  setNeedsSave();
}

// Each class has one selected airplane, and slot points to the field for this one. An unknown
// class throws before anything is changed.
void SaveGame::selectAirplane(const AirplaneInfo* airplane) {
  const AirplaneInfo** slot = nullptr;
  switch (airplane->airplaneClass) {
    case AirplaneClass::heavy: slot = &selectedHeavyAirplane; break;
    case AirplaneClass::light: slot = &selectedLightAirplane; break;
    default: throw std::logic_error("Unknown airplane class " + AirplaneInfo::className(airplane->airplaneClass));
  }
  if (*slot == airplane) return;
  *slot = airplane;
  setNeedsSave();
}

void SaveGame::unlockAirplane(const AirplaneInfo* airplane) {
  // Keeps the list free of duplicates, and unlocking again does not mark the game as changed.
  if (std::find(unlockedAirplanes.begin(), unlockedAirplanes.end(), airplane) != unlockedAirplanes.end()) return;
  unlockedAirplanes.push_back(airplane);
  setNeedsSave();
}

void SaveGame::didAnimateCurrentAirportLevel() {
  airportLevelAnimated = airportLevel;
  setNeedsSave();
}

// Adds the points, then pays for as many levels as they cover. If the current level asks for 100
// and the next for 200, a total of 320 rises two levels and leaves 20. didLevelUp is always
// overwritten.
void SaveGame::addAirportPoints(int points, bool& didLevelUp) {
  airportPoints = saturatingAdd(airportPoints, points);
  setNeedsSave();
  didLevelUp = false;
  // Each pass rises one level; the table is finite, so the loop ends at the highest level at the latest.
  while (std::optional<int> required = airportPointsRequiredForLevel(getAirportLevel())) {
    if (airportPoints < *required) return;
    didLevelUp = true;
    airportPoints -= *required;
    airportLevel = getAirportLevel() + 1;
  }
}

void SaveGame::addAirportPoints(int points) {
  bool didLevelUp = false;
  addAirportPoints(points, didLevelUp);
}

void SaveGame::markContractAsCompleted(const Contract* contract) {
  completedContracts.push_back(contract);
  setNeedsSave();
}

void SaveGame::setDailyContractCompletion(bool setFulfilled, bool setCompleted) {
  // Read once, so both checks below use the same day. A false argument leaves its date alone, and
  // a repeat on the same day marks nothing as changed.
  Date now = today();
  if (setFulfilled && lastFulfilledDailyContract != now) {
    lastFulfilledDailyContract = now;
    setNeedsSave();
  }
  if (setCompleted && lastCompletedDailyContract != now) {
    lastCompletedDailyContract = now;
    setNeedsSave();
  }
}

void SaveGame::toggleSoundsEnabled(bool andSave) {
  soundsEnabled = !soundsEnabled;
  setNeedsSave();
  // The result is not needed here: after a failed write needsSave stays set, so a later
  // saveIfNeeded tries again.
  if (andSave) saveIfNeeded();
}

void SaveGame::toggleMusicEnabled(bool andSave) {
  musicEnabled = !musicEnabled;
  setNeedsSave();
  if (andSave) saveIfNeeded();
}

void SaveGame::toggleColorblindMode(bool andSave) {
  colorblindModeEnabled = !colorblindModeEnabled;
  setNeedsSave();
  if (andSave) saveIfNeeded();
}

void SaveGame::setFramerate(FPSSetting setting, bool andSave) {
  fpsSetting = setting;
  setNeedsSave();
  if (andSave) saveIfNeeded();
}

void SaveGame::setLanguage(int languageCode, bool andSave) {
  language = languageCode;
  setNeedsSave();
  if (andSave) saveIfNeeded();
}

// Copies the saved choice to the device; changing the field alone has no effect on the screen
// until this is called.
void SaveGame::applyOrientationSetting() const {
  if (!saveGameHandler) return;
  saveGameHandler->device().orientationLock =
      orientationLock ? ScreenOrientation::landscape : ScreenOrientation::autoRotation;
}

// True means that nothing is left to write, also when there was nothing to save.
bool SaveGame::saveIfNeeded() {
  if (!needsSave) return true;
  if (!save()) return false;  // still unsaved: the next call tries again
  needsSave = false;
  return true;
}

// Writes without looking at needsSave and does not clear it; saveIfNeeded does both.
bool SaveGame::save() { return FileSaver::save(path(), *this); }

bool SaveGame::load() {
  // The reader takes the handler by reference, so loading is impossible without one.
  if (!saveGameHandler) return false;
  return FileReader::load(path(), *this, *saveGameHandler);
}

bool SaveGame::deleteFile() { return FileSaver::deleteFile(path(), saveGameHandler); }

#pragma once
// The player's whole progress and settings in memory. Every change goes through an operation below, which marks
// the save game as needing a save; callers decide when to write it (saveIfNeeded). Content records are referred
// to by pointer and never owned. The running copy is a clone of the authored default (SaveGameHandler).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "progress/date.h"
#include "progress/level_rating.h"

class AirplaneInfo;
class Contract;
class LevelInfo;
class SaveGameHandler;
class WorldInfo;

// The frame-rate setting; the values are the frame rates.
enum class FPSSetting : int32_t { fps30 = 30, fps60 = 60, fps120 = 120 };

// One completed level.
struct LevelData {
  const LevelInfo* level = nullptr;
  LevelRating rating = LevelRating::none;
};

// Language codes of the system-language numbering; these numbers are stored in the save file.
constexpr int kLanguageUnknown = 42;  // in the save game: follow the device's language

class SaveGame {
 public:
  SaveGameHandler* saveGameHandler = nullptr;  // the owner; not stored
  std::string filename = "testgame.save";      // inside the device's data folder; not stored
  bool shouldPersist = false;                  // authoring flag; no rule reads it
  FPSSetting fpsSetting = FPSSetting::fps30;
  const WorldInfo* focusedRegion = nullptr;  // the region the world map centres on
  int coins = 0;
  float difficultyTimescale = 1;  // adaptive game speed in [0.6, 1], for this run only
  bool soundsEnabled = false;
  bool musicEnabled = false;
  bool colorblindModeEnabled = false;
  bool orientationLock = false;  // landscape only
  bool didShowDifficultyExplanation = false;
  bool didShowPropelhatExplanation = false;
  int language = 0;     // language code; kLanguageUnknown follows the device
  int buildNumber = 0;  // carried through load and save unchanged
  std::vector<LevelData> completedLevels;
  const LevelInfo* recentlyCompletedLevel = nullptr;  // the last win the world map has still to present
  LevelRating recentlyCompletedLevelRatingBefore = LevelRating::none;
  std::vector<const AirplaneInfo*> unlockedAirplanes;
  const AirplaneInfo* selectedLightAirplane = nullptr;
  const AirplaneInfo* selectedHeavyAirplane = nullptr;
  std::vector<const Contract*> completedContracts;  // in completion order
  Date lastFulfilledDailyContract;                  // the daily level was last won on this day
  Date lastCompletedDailyContract;                  // the daily contract's points were last collected on this day
  std::string airportName;
  int airportLevel = 0;  // values below 1 read as 1
  int airportPoints = 0;
  int airportLevelAnimated = 0;  // highest level whose level-up the headquarters has shown
  int passengersTransported = 0;
  bool upgradeXmasWorldDisplayed = false;
  bool upgradeWinterMetroWorldDisplayed = false;
  bool upgradeArmyWorldDisplayed = false;
  bool upgradeDidMigrateTo12Contracts = false;
  bool upgradeDidUnlockBadges = false;
  bool needsSave = false;  // unsaved changes exist; not stored

  // The values the authored default save game is meant to hold; everything else is left alone.
  void setDefaultSettings();

  // Queries.
  // The rating of the level's first entry; none without one.
  LevelRating getLevelRating(const LevelInfo* level) const;
  bool propelHatUnlocked() const;
  int getAirportLevel() const { return airportLevel < 2 ? 1 : airportLevel; }
  int getAirportLevelAnimated() const { return airportLevelAnimated < 2 ? 1 : airportLevelAnimated; }
  bool shouldAnimateAirportLevel() const { return getAirportLevelAnimated() < getAirportLevel(); }
  // Points needed to rise from `level` to the next; no value at the highest level.
  std::optional<int> airportPointsRequiredForLevel(int level) const;
  // The stored language, or the device's when it is kLanguageUnknown.
  int getLanguage() const;
  // The device's data folder, "/", filename.
  std::string path() const;
  // The device's local date (the fixed headless one without a handler).
  Date today() const;

  // Changes; each marks the save game as needing a save unless it says otherwise.
  void setNeedsSave() { needsSave = true; }
  void setLevelRating(const LevelInfo* level, LevelRating rating, bool setRecentlyCompleted);
  void addCoins(int amount, bool andSave);
  void addTransportedPassengers(int passengerCount);
  // Clamped to [0.6, 1].
  void addDifficulty(float difficultyChange);
  // Only when a level is set.
  void resetRecentlyCompletedLevel();
  void setFocusedRegion(const WorldInfo* region);
  // Nothing when the name is unchanged.
  void setAirportName(const std::string& name);
  // Into the model's slot; nothing when it is already equipped there.
  void selectAirplane(const AirplaneInfo* airplane);
  // Nothing when it is already unlocked.
  void unlockAirplane(const AirplaneInfo* airplane);
  void didAnimateCurrentAirportLevel();
  // Adds points and rises as many levels as they pay for; the remainder carries over.
  void addAirportPoints(int points, bool& didLevelUp);
  void addAirportPoints(int points);
  // No check for duplicates: callers complete a contract only once.
  void markContractAsCompleted(const Contract* contract);
  // Sets the dates to today; dates that already are today change nothing.
  void setDailyContractCompletion(bool setFulfilled, bool setCompleted);
  void toggleSoundsEnabled(bool andSave);
  void toggleMusicEnabled(bool andSave);
  void toggleColorblindMode(bool andSave);
  void setFramerate(FPSSetting setting, bool andSave);
  void setLanguage(int languageCode, bool andSave);
  // Asks the device for landscape when orientationLock is set, else auto-rotation. Changes nothing here.
  void applyOrientationSetting() const;

  // Persistence. Failures are logged; the result says whether the file now holds this save game.
  // Writes when needed; needsSave stays set when the write failed, so the next call tries again.
  bool saveIfNeeded();
  // Writes unconditionally; needsSave is left as it is.
  bool save();
  bool load();
  bool deleteFile();
};

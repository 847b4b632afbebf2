#pragma once
// The record stored in the save file, member for member as in the stream (declaration order is stream order),
// and its conversion to and from the binary stream. Ids are kept as stored; null strings and arrays stay null.
// Depends on nothing but the standard library, so the fuzzer builds it alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A stream that cannot be read: truncated, foreign, hostile or beyond the reader's limits. what() is the reason.
class SaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LevelSaveData {
  std::optional<std::string> levelId;
  int32_t rating = 0;  // a LevelRating value as a plain integer
  bool operator==(const LevelSaveData&) const = default;
};

struct DateSaveData {
  int32_t day = 0, month = 0, year = 0;
  bool operator==(const DateSaveData&) const = default;
};

using StringArray = std::optional<std::vector<std::optional<std::string>>>;

struct SaveGameData {
  int32_t fps = 0;  // FPSSetting value; 0 when the stream lacks it
  int32_t coins = 0;
  bool soundsEnabled = false;
  bool musicEnabled = false;
  bool colorblindModeEnabled = false;
  bool didShowDifficultyExplanation = false;
  bool didShowPropelhatExplanation = false;
  int32_t languageId = 0;  // 0 when the stream lacks it
  int32_t buildNumber = 0;
  std::optional<std::vector<std::optional<LevelSaveData>>> completedLevels;
  std::optional<std::string> recentlyCompletedLevelId;
  int32_t recentlyCompletedLevelRatingBefore = 0;
  std::optional<std::string> focusedRegionId;
  StringArray unlockedAirplaneIds;
  std::optional<std::string> selectedLightAirplaneId;
  std::optional<std::string> selectedHeavyAirplaneId;
  StringArray completedContracts;
  DateSaveData lastFulfilledDailyContract;
  DateSaveData lastCompletedDailyContract;
  std::optional<std::string> airportName;
  int32_t airportLevel = 0;
  int32_t airportPoints = 0;
  int32_t airportLevelAnimated = 0;
  int32_t passengersTransported = 0;
  bool upgradeXmasWorldDisplayed = false;
  bool upgradeWinterMetroWorldDisplayed = false;
  bool upgradeArmyWorldDisplayed = false;
  bool upgradeDidMigrateTo12Contracts = false;
  bool upgradeDidUnlockBadges = false;
  // After the members above, so that files without it (written before the lock was kept) still read: as free.
  bool orientationLock = false;

  bool operator==(const SaveGameData&) const = default;

  // The stream followed by zero bytes up to the buffer's capacity: 10000 bytes, doubled while it does not fit.
  std::vector<uint8_t> toFile() const;
  // Parses a stream (anything after its end record is ignored); throws SaveFileError with the reason.
  static SaveGameData fromFile(const uint8_t* data, size_t size);
  static SaveGameData fromFile(const std::vector<uint8_t>& bytes) { return fromFile(bytes.data(), bytes.size()); }
};

// The largest save file the game reads; anything bigger is foreign (real files are a few times 10000 bytes).
constexpr size_t kMaxSaveFileBytes = 16u << 20;

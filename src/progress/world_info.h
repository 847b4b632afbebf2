#pragma once
// One region (world) of the world map: its levels in order, its difficulty and the regions that open it.
// Owned by the content catalogue; the rules below only read the save game's ratings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LevelInfo;
class SaveGame;

class WorldInfo {
 public:
  enum class Difficulty : int32_t { easy = 0, advanced = 1, difficult = 2, hardcore = 3 };

  struct LevelEntry {
    const LevelInfo* level = nullptr;  // always set in loaded content
  };

  std::string regionName;
  const WorldInfo* dependentRegion = nullptr;  // used only when dependentRegions is empty
  std::string regionId;                        // unique key, stored in the save file as the focused region
  Difficulty difficulty = Difficulty::easy;
  std::vector<const WorldInfo*> dependentRegions;  // alternatives: enough of these must be completed
  int numberOfDependentRegionsNeeded = 0;          // values below 1 still need one completed region
  std::vector<LevelEntry> levels;

  // Three stars a level.
  int starCount() const { return 3 * static_cast<int>(levels.size()); }
  // Sum of the ratings clamped to hat3.
  int starsObtained(const SaveGame& saveGame) const;
  // The number of levels once the propeller hat is unlocked, else 0.
  int propelCount(const SaveGame& saveGame) const;
  // Levels rated exactly hat4, or 0 before the propeller hat is unlocked.
  int propellerObtained(const SaveGame& saveGame) const;
  bool regionAvailable(const SaveGame& saveGame) const;
  bool hasCompletedEnoughDependentRegions(const SaveGame& saveGame) const;
  // Every level completed (true for an empty region): what a completed region means everywhere.
  bool allLevelsCompleted(const SaveGame& saveGame) const;
  int numberOfLevelsCompleted(const SaveGame& saveGame) const;
  // Every level rated exactly hat3 (a hat4 makes it false).
  bool allStarsCollected(const SaveGame& saveGame) const;
  bool containsLevel(const LevelInfo* level) const;
  // The last win completed a level for the first time and with it the whole region.
  bool regionJustCompleted(const SaveGame& saveGame) const;

  static const char* difficultyName(Difficulty difficulty);
  static std::optional<Difficulty> difficultyFromName(const std::string& name);
};

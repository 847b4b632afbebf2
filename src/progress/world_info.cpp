/*
 * Answers questions about a region by walking its levels and asking each for its rating or
 * completion in the given save game. Results are not cached, so each call works from the save game
 * as it is then. Availability builds on completion: regionAvailable relies on allLevelsCompleted
 * of the regions it depends on, and regionJustCompleted on that of its own.
 */
#include "progress/world_info.h"

#include "progress/level_info.h"
#include "progress/save_game.h"

int WorldInfo::starsObtained(const SaveGame& saveGame) const {
  int stars = 0;
  for (const LevelEntry& entry : levels) {
    // The clamp makes a hat4 count like a hat3, so the sum stays comparable with starCount.
    LevelRating rating = LevelRatingMethods::clamp(entry.level->getRating(saveGame), LevelRating::none, LevelRating::hat3);
    stars += static_cast<int>(rating);
  }
  return stars;
}

int WorldInfo::propelCount(const SaveGame& saveGame) const {
  return saveGame.propelHatUnlocked() ? static_cast<int>(levels.size()) : 0;
}

int WorldInfo::propellerObtained(const SaveGame& saveGame) const {
  if (!saveGame.propelHatUnlocked()) return 0;
  int count = 0;
  for (const LevelEntry& entry : levels)
    if (entry.level->getRating(saveGame) == LevelRating::hat4) ++count;
  return count;
}

bool WorldInfo::regionAvailable(const SaveGame& saveGame) const {
  // A non-empty list takes precedence over the single dependentRegion; with neither, the region is
  // open from the start.
  if (!dependentRegions.empty()) return hasCompletedEnoughDependentRegions(saveGame);
  if (!dependentRegion) return true;
  return dependentRegion->allLevelsCompleted(saveGame);
}

bool WorldInfo::hasCompletedEnoughDependentRegions(const SaveGame& saveGame) const {
  int completed = 0;
  for (const WorldInfo* region : dependentRegions) {
    // Null entries count as not completed. With 2 needed and the first and third of three regions
    // completed, the third raises the count to 2 and returns true.
    if (!region || !region->allLevelsCompleted(saveGame)) continue;
    // Compared only after counting, so a target of 0 or less still needs one completed region.
    if (++completed >= numberOfDependentRegionsNeeded) return true;
  }
  return false;
}

bool WorldInfo::allLevelsCompleted(const SaveGame& saveGame) const {
  for (const LevelEntry& entry : levels)
    if (!entry.level->isCompleted(saveGame)) return false;
  return true;
}

int WorldInfo::numberOfLevelsCompleted(const SaveGame& saveGame) const {
  int count = 0;
  for (const LevelEntry& entry : levels)
    if (entry.level->isCompleted(saveGame)) ++count;
  return count;
}

bool WorldInfo::allStarsCollected(const SaveGame& saveGame) const {
  for (const LevelEntry& entry : levels)
    if (entry.level->getRating(saveGame) != LevelRating::hat3) return false;
  return true;
}

bool WorldInfo::containsLevel(const LevelInfo* level) const {
  for (const LevelEntry& entry : levels)
    if (entry.level == level) return true;
  return false;
}

bool WorldInfo::regionJustCompleted(const SaveGame& saveGame) const {
  // A rating of none before the win marks a first completion, so replaying a level in a finished
  // region does not count.
  return saveGame.recentlyCompletedLevel && containsLevel(saveGame.recentlyCompletedLevel) &&
         saveGame.recentlyCompletedLevelRatingBefore == LevelRating::none && allLevelsCompleted(saveGame);
}

const char* WorldInfo::difficultyName(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::easy: return "easy";
    case Difficulty::advanced: return "advanced";
    case Difficulty::difficult: return "difficult";
    case Difficulty::hardcore: return "hardcore";
  }
  return "unknown";
}

std::optional<WorldInfo::Difficulty> WorldInfo::difficultyFromName(const std::string& name) {
  // Searching through difficultyName keeps both directions in step. The match is case-sensitive,
  // and "unknown" yields no value.
  for (Difficulty d : {Difficulty::easy, Difficulty::advanced, Difficulty::difficult, Difficulty::hardcore})
    if (name == difficultyName(d)) return d;
  return std::nullopt;
}

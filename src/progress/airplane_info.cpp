/*
 * Tells whether a save game owns a model, and converts airplane classes to and from the names used
 * in content files.
 */
#include "progress/airplane_info.h"

#include <algorithm>

#include "progress/save_game.h"

bool AirplaneInfo::isUnlocked(const SaveGame& saveGame) const {
  const auto& unlocked = saveGame.unlockedAirplanes;
  // Compares addresses, so only the very record the save game points to matches, not a copy with
  // the same id.
  return std::find(unlocked.begin(), unlocked.end(), this) != unlocked.end();
}

std::string AirplaneInfo::className(AirplaneClass airplaneClass) {
  switch (airplaneClass) {
    case AirplaneClass::light: return "light";
    case AirplaneClass::heavy: return "heavy";
  }
  return std::to_string(static_cast<int32_t>(airplaneClass));
}

std::optional<AirplaneClass> AirplaneInfo::classFromName(const std::string& name) {
  if (name == "light") return AirplaneClass::light;
  if (name == "heavy") return AirplaneClass::heavy;
  return std::nullopt;
}

#pragma once
// One airplane model the player can own: its slot (light or heavy), its values shown in the hangar, the coins it
// earns a passenger and what it costs. Owned by the content catalogue; the save game refers to it by pointer.
#include <cstdint>
#include <optional>
#include <string>

class SaveGame;

enum class AirplaneClass : int32_t { light = 0, heavy = 1 };

class AirplaneInfo {
 public:
  std::string airplaneId;                     // unique key, stored in the save file
  std::string airplaneName = "New airplane";  // shown in the hangar
  AirplaneClass airplaneClass = AirplaneClass::light;
  int speed = 0;          // speed rating; a level flies it at 3 × speed + 5 units a second
  int capacity = 0;       // shown in the hangar; a level counts the model's passenger cubes instead
  int revenue = 0;        // coins a delivered passenger
  int levelRequired = 0;  // airport level from which it may be bought
  int price = 0;          // coins
  // The template (mesh recipe) of the visible model; the airplane's instance component lives on it.
  std::string modelName;

  // The model is among the save game's unlocked airplanes.
  bool isUnlocked(const SaveGame& saveGame) const;

  // The member's name, or its number for a value outside the enumeration.
  static std::string className(AirplaneClass airplaneClass);
  static std::optional<AirplaneClass> classFromName(const std::string& name);
};

#pragma once
// Airports placed in a level, the block "airports":
//   [{"name": "Red", "tile": [x, y], "color": "red", "spawnColors": ["blue"], "spawnRate": 4, "spawnLimit": 8,
//     "initialPassengers": 2, "spawnPassengers": true, "landingSide": "left", "yaw": 0}]
// Airports stand on clear land tiles, one per tile, and their names are unique.
#include <string>
#include <vector>

#include "level/airport.h"
#include "level/level_kind.h"

struct AirportEntry : LevelPiece {
  std::string name;
  GridPoint tile;
  float yaw = 0;  // degrees; the runway runs along local X
  const PassengerColor* color = nullptr;
  std::vector<const PassengerColor*> spawnColors;
  bool spawnPassengers = true;
  float spawnRate = 4;
  int spawnLimit = 10;
  int initialPassengers = 0;
  Airport::Side landingSide = Airport::Side::left;
};

LevelKind airportKind();

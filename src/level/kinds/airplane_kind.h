#pragma once
// Airplanes placed in a level, the blocks "airplanes" (the player's) and "freightAirplanes":
//   [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"},
//    {"name": "Gull", "kind": "heavy", "position": [x, y, z], "yaw": 90, "color": "red", "initialPassengers": 3,
//     "overrideSpeed": 0, "initialRoute": {"target": [x, y], "delay": 2, "announce": true}}]
// A freight airplane's "color" defaults to the uncontrollable colour. Names are unique over both blocks, and one
// airplane at most is docked at each airport.
#include <optional>
#include <string>

#include "level/airplane.h"
#include "level/level_kind.h"

struct AirplaneEntry : LevelPiece {
  struct Route {
    GridPoint target;
    float delay = 0;
    bool announce = false;
  };
  std::string name;
  bool freight = false;
  Airplane::Kind kind = Airplane::Kind::Light;
  std::optional<std::string> dockedAt;  // an airport's name
  Vec3 position{0, 5, 0};               // when not docked
  float yaw = 0;
  const PassengerColor* color = nullptr;  // freight: none means the uncontrollable colour
  int initialPassengers = 0;
  float overrideSpeed = 0;
  std::optional<Route> initialRoute;
};

LevelKind airplaneKind();
LevelKind freightAirplaneKind();

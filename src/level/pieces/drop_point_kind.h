#pragma once
// Drop points placed in a level, the block "dropPoints": pads an airplane of the pad's colour flies over to
// leave its passengers, without landing.
//   [{"name": "Mill", "tile": [x, y] or "position": [x, z], "color": "red",
//     "randomizeColor": ["red", "blue"], "spawnMode": "random" | "cycle", "startColorIndex": -1,
//     "respawnDelay": 6, "acceptsPassengerCount": 2, "trooperWalkTarget": [x, y]}]
// "color" is the colour taken at the start (left out: one drawn from "randomizeColor"); a drop point needs one
// of the two. After a delivery it is white, and with a "respawnDelay" above 0 it takes a new colour from
// "randomizeColor" that long after. With "trooperWalkTarget" (a tile) every delivery drops a paratrooper who
// walks there with a passenger. Names are unique; unnamed drop points are all "Drop point".
#include <optional>
#include <string>
#include <vector>

#include "level/level_kind.h"
#include "level/pieces/drop_point_trigger.h"

struct DropPointEntry : LevelPiece {
  std::string name;  // may be empty
  Vec3 position{0, 0, 0};
  const PassengerColor* color = nullptr;
  std::vector<const PassengerColor*> randomizeColor;
  DropPointTrigger::SpawnMode spawnMode = DropPointTrigger::SpawnMode::random;
  int startColorIndex = -1;
  float respawnDelay = 0;
  int acceptsPassengerCount = 1;
  std::optional<GridPoint> trooperWalkTarget;
};

LevelKind dropPointKind();

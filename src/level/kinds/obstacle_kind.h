#pragma once
// Obstacles placed in a level, the block "obstacles": circles on the ground that routes avoid and airplanes crash
// into, with a model of scenery on them.
//   [{"tile": [x, y] or "position": [x, z], "radius": 5, "model": "mountain" | "rocks" | "none"}]
#include "engine/math.h"
#include "level/level_kind.h"

struct ObstacleEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float radius = 5;
  enum class Model { none, mountain, rocks } model = Model::mountain;
};

LevelKind obstacleKind();

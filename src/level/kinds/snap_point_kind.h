#pragma once
// Snap points placed in a level, the block "snapPoints": places a route may end on, each with the path an
// airplane takes into it.
//   [{"position": [x, y, z], "yaw": 0, "enterPath": [[0, 0, 6], [0, 0, 12]]}]   (enterPath in local points)
#include <vector>

#include "engine/math.h"
#include "level/level_kind.h"

struct SnapPointEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float yaw = 0;
  std::vector<Vec3> enterPath;  // local points
};

LevelKind snapPointKind();

#pragma once
// Balloons placed in a level, the block "balloons": hot-air balloons drifting to and fro across the map at their
// height, firing the air gates' triggers they pass and carried by portals. They are no obstacle.
//   [{"tile": [x, y] or "position": [x, z], "height": 6, "yaw": 90, "speed": 2, "color": "#e2574c"}]
// "yaw" is the heading it sets off on (degrees, from +Z towards +X); "color" its stripes.
#include "engine/math.h"
#include "level/level_kind.h"

struct BalloonEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float height = 6;
  float yaw = 0;
  float speed = 2;
  Color color = Color::hex(0xe2574c);
};

LevelKind balloonKind();

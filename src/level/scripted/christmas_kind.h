#pragma once
// The Christmas level's ending, the block "christmas" (one entry at most): the player's airplane named by
// "sleigh" flies as a sleigh, the mountain stands in the way (an obstacle), and once the level is won the sleigh
// flies to "finalRoute"'s target tile and on, into the mountain, before the win screen shows.
//   [{"sleigh": "Santa", "finalRoute": {"target": [x, y]},
//     "mountain": {"tile": [x, y] or "position": [x, z], "yaw": 0}, "triggerRadius": 8}]
// "triggerRadius" is how near the mountain's middle the sleigh blows up; it must reach past the mountain's foot.
#include <string>

#include "level/level_kind.h"

struct ChristmasEntry : LevelPiece {
  static constexpr float mountainRadius = 6.5f;  // the obstacle routes keep clear of

  std::string sleigh;
  GridPoint finalTarget;
  Vec3 mountain{0, 0, 0};
  float mountainYaw = 0;
  float triggerRadius = 8;
};

LevelKind christmasKind();

#pragma once
// Backgrounds of explosions placed in a level, the block "adExplosions": silent puffs of fire far off (over a
// distant volcano), one about every "spawnInterval" seconds somewhere in the box "spawnRange" around "position".
//   [{"position": [x, y, z], "spawnRange": [x, y, z], "spawnInterval": 1, "randomInterval": 0.5, "size": 1}]
#include "engine/math.h"
#include "level/level_kind.h"

struct AdExplosionsEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  Vec3 spawnRange{1, 1, 1};
  float spawnInterval = 1;
  float randomInterval = 0.5f;
  float size = 1;  // of each puff
};

LevelKind adExplosionsKind();

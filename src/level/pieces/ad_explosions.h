#pragma once
// A background of explosions: for as long as the level runs, one goes off every `spawnInterval` seconds (give or
// take half of `randomInterval`) somewhere in the box `spawnRange` around this object. Scaled seconds.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/template.h"

class AdExplosions : public Component {
 public:
  Template explosionPrefab;
  Vec3 spawnRange{1, 1, 1};  // half extents of the box, world units
  float spawnInterval = 1;
  float randomInterval = 0.5f;

  void onStart() override;

 private:
  Routine explode();
};

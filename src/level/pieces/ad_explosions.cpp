/*
 * Runs an endless routine that places a copy of the prefab at a random offset, then waits.
 */
#include "level/pieces/ad_explosions.h"

#include "engine/engine.h"
#include "engine/scene.h"

void AdExplosions::onStart() { startRoutine(explode()); }

Routine AdExplosions::explode() {
  Random& random = engine().random();
  while (true) {
    Vec3 offset{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
    SceneObject& made = scene().instantiate(explosionPrefab, transform().position() + offset * spawnRange,
                                            math::identity(), &transform());
    made.setActive(true);
    // With an interval of 1 and a random part of 0.5 the wait lies between 0.75 and 1.25.
    co_await wait(spawnInterval + random.range(-randomInterval / 2, randomInterval / 2));
  }
}

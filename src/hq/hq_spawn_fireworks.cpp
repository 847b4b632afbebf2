/*
 * Instantiates its template as a child of this object, if one is set.
 */
#include "hq/hq_spawn_fireworks.h"

#include "engine/scene.h"

void HQSpawnFireworks::spawn() {
  if (prefab) scene().instantiate(prefab, &transform());
}

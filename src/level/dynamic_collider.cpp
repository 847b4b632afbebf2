/*
 * Hands the capsule of its own object to the level's registry once, at the start.
 */
#include "level/dynamic_collider.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"
#include "level/gameplay_objects.h"

void DynamicCollider::onStart() {
  CapsuleCollider* capsule = object().getComponent<CapsuleCollider>();
  GameplayObjects* objects = scene().findObjectOfType<GameplayObjects>(true);
  if (!capsule) {
    Log::error("DynamicCollider without a capsule collider", &object());
    return;
  }
  // A scene without a registry is accepted silently; the capsule then goes unregistered.
  if (objects) objects->addDynamicCollider(*capsule);
}

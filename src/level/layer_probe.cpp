/*
 * Filters trigger contacts by layer and passes them on, first to the registered listeners and then
 * to the authored event. The list of objects inside is updated before either is told, so listeners
 * already see the new state.
 */
#include "level/layer_probe.h"

#include <algorithm>

#include "engine/scene_object.h"

bool LayerProbe::reports(const Collider& other) const {
  return isActiveAndEnabled() && (layerMask & layerBit(other.object().layer())) != 0;
}

void LayerProbe::onTriggerEnter(Collider& other) {
  if (!reports(other)) return;
  // A listener may destroy the collider; the reference then reads as none, and the remaining
  // listeners and the event are skipped.
  Ref<Collider> otherRef(other);
  if (keepListOfObjectsInside) objectsInside_.emplace_back(&other.object());
  callbacks_.forEach([&](Callback& c) {
    if (otherRef) c.onProbeEnter(*this, other);
  });
  if (invokeEvents && otherRef) probeEnterEvent.invoke(other.object());
}

void LayerProbe::onTriggerExit(Collider& other) {
  if (!reports(other)) return;
  Ref<Collider> otherRef(other);
  SceneObject* leaving = &other.object();
  // Removes a single entry: an object that entered with two colliders is listed twice and stays
  // listed until both have left.
  auto it = std::find_if(objectsInside_.begin(), objectsInside_.end(),
                         [&](const Ref<SceneObject>& o) { return o.get() == leaving; });
  if (it != objectsInside_.end()) objectsInside_.erase(it);
  // Also drops entries whose objects were destroyed while inside.
  std::erase_if(objectsInside_, [](const Ref<SceneObject>& o) { return !o; });
  callbacks_.forEach([&](Callback& c) {
    if (otherRef) c.onProbeExit(*this, other);
  });
  if (invokeEvents && otherRef) probeExitEvent.invoke(other.object());
}

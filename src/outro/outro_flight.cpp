/*
 * Passes a collision with a trigger volume on to its AirplaneTrigger, ignoring other colliders.
 */
#include "outro/outro_flight.h"

#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "level/airplane_trigger.h"

void OutroFlight::onTriggerEnter(Collider& other) {
  if (AirplaneTrigger* trigger = other.object().getComponent<AirplaneTrigger>()) trigger->trigger();
}

/*
 * Registers with the probe on its own object at start, then fires the NonAirplaneTrigger of
 * whatever the probe meets, logging only when trigger() returns true.
 */
#include "level/pieces/balloon_trigger.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "level/non_airplane_trigger.h"

void BalloonTrigger::onStart() {
  if (LayerProbe* probe = object().getComponent<LayerProbe>()) probe->registerCallback(*this);
}

void BalloonTrigger::onProbeEnter(LayerProbe&, Collider& other) {
  NonAirplaneTrigger* trigger = other.object().getComponent<NonAirplaneTrigger>();
  if (trigger && trigger->trigger()) Log::info(object().name() + " fired " + other.object().name());
}

/*
 * Looks up the AirplaneTrigger beside it on each call and fires that.
 */
#include "level/non_airplane_trigger.h"

#include "engine/scene_object.h"
#include "level/airplane_trigger.h"

bool NonAirplaneTrigger::trigger() {
  AirplaneTrigger* target = object().getComponent<AirplaneTrigger>();
  return target && target->trigger();
}

/*
 * Docks this object's airplane as the level starts, unless the airport already holds one.
 */
#include "level/start_docked.h"

#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airport.h"

void StartDocked::onStart() {
  Airplane* airplane = object().getComponent<Airplane>();
  if (Airport* at = airport.get(); at && airplane && !at->dockedPlane()) at->dockAirplane(airplane);
}

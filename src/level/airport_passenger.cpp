/*
 * Dresses a passenger in its colour, through the material and, where a plain cube is set, the
 * mesh.
 */
#include "level/airport_passenger.h"

#include "engine/render/renderer.h"
#include "level/passenger_color.h"

void AirportPassenger::setColor(const PassengerColor* newColor) {
  color = newColor;
  if (Renderer* r = renderer.get()) {
    // Slot 0 must exist before it is written.
    if (r->sharedMaterials.empty()) r->sharedMaterials.resize(1);
    r->sharedMaterials[0] = materialOf(color);
  }
  if (MeshRenderer* r = shape.get(); r && cube) r->mesh = passengerMeshOf(color, cube, marks.get());
}

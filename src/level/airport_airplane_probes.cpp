/*
 * Keeps a running balance per side, adding 1 on an entry and taking 1 off on an exit.
 */
#include "level/airport_airplane_probes.h"

void AirportAirplaneProbes::onStart() {
  // Without this registration a side's count stays 0.
  if (LayerProbe* left = leftProbe.get()) left->registerCallback(*this);
  if (LayerProbe* right = rightProbe.get()) right->registerCallback(*this);
}

void AirportAirplaneProbes::count(const LayerProbe& probe, int change) {
  if (&probe == leftProbe.get()) airplanesInLeftCollider += change;
  if (&probe == rightProbe.get()) airplanesInRightCollider += change;
}

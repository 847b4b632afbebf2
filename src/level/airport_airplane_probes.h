#pragma once
// Counts the airplanes inside two probes on either side of an airport (its approach and departure areas).
#include "engine/component.h"
#include "level/layer_probe.h"

class AirportAirplaneProbes : public Component, public LayerProbe::Callback {
 public:
  Ref<LayerProbe> leftProbe;
  Ref<LayerProbe> rightProbe;
  int airplanesInLeftCollider = 0;
  int airplanesInRightCollider = 0;

  bool airplaneOnLeftSide() const { return airplanesInLeftCollider > 0; }
  bool airplaneOnRightSide() const { return airplanesInRightCollider > 0; }

  void onStart() override;
  void onProbeEnter(LayerProbe& probe, Collider& other) override { count(probe, 1); }
  void onProbeExit(LayerProbe& probe, Collider& other) override { count(probe, -1); }

 private:
  void count(const LayerProbe& probe, int change);
};

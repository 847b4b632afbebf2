#pragma once
// A balloon that fires the triggers it drifts into, as an airplane would: any trigger that answers to more than
// airplanes (it carries a NonAirplaneTrigger, as an air gate's triggers do). Reported by the LayerProbe on its
// own object.
#include "engine/component.h"
#include "level/layer_probe.h"

// The layer of things that drift over the map (balloons): portals carry them.
inline constexpr int driftingLayer = 9;

class BalloonTrigger : public Component, public LayerProbe::Callback {
 public:
  void onStart() override;
  void onProbeEnter(LayerProbe& probe, Collider& other) override;
  void onProbeExit(LayerProbe& probe, Collider& other) override {}
};

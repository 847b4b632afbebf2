#pragma once
// An airplane that opens the level standing on an airport: it docks there when the level starts, so the
// airport's docking procedure fills it from the passengers waiting.
#include "engine/component.h"

class Airport;

class StartDocked : public Component {
 public:
  Ref<Airport> airport;
  void onStart() override;
};

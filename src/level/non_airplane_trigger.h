#pragma once
// Fires the AirplaneTrigger on its own object without an airplane; bound to authored events of other objects
// (a balloon popped by a lava blob).
#include "engine/component.h"

class NonAirplaneTrigger : public Component {
 public:
  // False when there is no AirplaneTrigger here or it did not fire.
  bool trigger();
};

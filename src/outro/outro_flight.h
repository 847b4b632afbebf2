#pragma once
// The outro's airplane: flying through a trigger (its own collider meets the trigger's) fires it.
#include "engine/component.h"

class OutroFlight : public Component {
 public:
  void onTriggerEnter(Collider& other) override;
};

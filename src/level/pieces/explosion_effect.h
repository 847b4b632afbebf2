#pragma once
// On a big explosion (the sleigh's): the device gives the explosion's haptic pattern when it goes off.
#include "engine/component.h"

class ExplosionEffect : public Component {
 public:
  void onStart() override;
};

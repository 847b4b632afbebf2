#pragma once
// Sets off a particle effect at its object: a fresh copy of the template as its child each time (fireworks over a
// model just bought, the puff a model appears in).
#include "engine/component.h"
#include "engine/template.h"

class HQSpawnFireworks : public Component {
 public:
  Template prefab;

  void spawn();
};

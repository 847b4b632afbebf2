#pragma once
// Marks the capsule collider on its object as a moving obstacle: when it first runs it registers the capsule
// with the level's registry (the first GameplayObjects of the scene).
#include "engine/component.h"

class DynamicCollider : public Component {
 public:
  void onStart() override;
};

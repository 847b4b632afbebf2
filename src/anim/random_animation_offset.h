#pragma once
// Starts its object's key-framed animator at a random point of its current state when it first runs, so that
// many copies of one decoration (trees, anemones) do not move in step.
#include "engine/component.h"

class RandomAnimationOffset : public Component {
 public:
  void onStart() override;
};

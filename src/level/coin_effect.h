#pragma once
// The small coin that rises from a delivery: it faces the camera across the ground and removes itself when its
// animation is done.
#include "anim/animation_behaviour.h"
#include "engine/component.h"

class CoinEffect : public Component, public AnimationBehaviour::Callback {
 public:
  Ref<AnimationBehaviour> animation;

  void onStart() override;
  void animationDone(AnimationBehaviour& done) override;
};

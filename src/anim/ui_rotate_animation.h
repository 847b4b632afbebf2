#pragma once
// Turns its object's world rotation about one world axis from `fromAngle` to `toAngle` (degrees, unclamped, so
// an overshooting curve overshoots). The done state is `toAngle` in both directions: a backward run ends turned.
#include "anim/animation_behaviour.h"
#include "engine/math.h"

class UIRotateAnimation : public AnimationBehaviour {
 public:
  enum class Axis { x = 0, y = 1, z = 2 };

  Axis axis = Axis::z;
  float fromAngle = 0;
  float toAngle = 180;

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  Vec3 unitAxis() const;
};

#pragma once
// Turns its object from `fromRotation` (progress 0) to `toRotation` (progress 1), Euler angles in degrees, in world
// or local space. The rotations are blended as unit quaternions, unclamped and renormalised.
#include "anim/animation_behaviour.h"
#include "engine/math.h"

class RotationAnimation : public AnimationBehaviour {
 public:
  enum class Space { world = 0, local = 1 };

  Vec3 fromRotation{0, 0, 0};
  Vec3 toRotation{0, 0, 0};
  Space space = Space::world;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void apply(Quat rotation);
  void convertIfNeeded();
  // The Euler angles as rotations, taken at the beginning of a run (or at first use without one).
  Quat from_ = math::identity();
  Quat to_ = math::identity();
  bool converted_ = false;
};

#pragma once
// Animates the local scale from `fromValue` (progress 0) to `toValue` (progress 1), unclamped so curves may overshoot.
#include "anim/animation_behaviour.h"
#include "engine/math.h"

class ScaleAnimation : public AnimationBehaviour {
 public:
  Vec3 fromValue{0, 0, 0};
  Vec3 toValue{1, 1, 1};

  // Stores the scales and begins a forward run.
  void perform(Vec3 from, Vec3 to);
  // Stores the scales now; the routine is animationRoutine(): one run in the direction last set.
  Routine performRoutine(Vec3 from, Vec3 to);

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;
};

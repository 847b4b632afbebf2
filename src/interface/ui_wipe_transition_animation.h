#pragma once
// Drives the cover of a scene change: progress 0 (uncovered) to 1 (covered). A run brings the transition to
// the front of its canvas first, so the cover lies over everything else there.
#include "anim/animation_behaviour.h"
#include "engine/object.h"

class UIWipeTransitionGraphic;

class UIWipeTransitionAnimation : public AnimationBehaviour {
 public:
  Ref<UIWipeTransitionGraphic> graphic;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void show(float progress);
};

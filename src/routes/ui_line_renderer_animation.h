#pragma once
// Draws a UILineRenderer in during the first fifth of a run, keeps it (re-projected every frame, so it follows
// the camera) and wipes it out from its start during the last fifth. Nothing shows before or after a run.
#include "anim/animation_behaviour.h"
#include "engine/object.h"

class UILineRenderer;

class UILineRendererAnimation : public AnimationBehaviour {
 public:
  Ref<UILineRenderer> lineRenderer;  // none: the one on this object

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  UILineRenderer* line() const;
};

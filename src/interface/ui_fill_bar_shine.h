#pragma once
// The shine that sweeps across a full bar: a parallelogram `width` wide leaning by `tilt` to each side, in the
// element's colour, crossing the rectangle from 0.6 of its width left of the pivot (progress 0) to 0.6 right of it
// (progress 1). UIFillBarShineAnimation moves it. Canvas units.
#include "anim/animation_behaviour.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

class UIFillBarShine : public Graphic {
 public:
  float width = 20;
  float tilt = 20;

  float progress() const { return progress_; }
  void setProgress(float progress);

 protected:
  void populateMesh(UIMesh& mesh) override;

 private:
  float progress_ = 0;
};

class UIFillBarShineAnimation : public AnimationBehaviour {
 public:
  float fromValue = 0, toValue = 1;
  Ref<UIFillBarShine> shine;  // none: the one on this object

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  UIFillBarShine* target();
};

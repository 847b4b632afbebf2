#pragma once
// Fades a camera's background colour to `toColor` (red, green and blue clamped; alpha stays 1), by default from
// the colour the camera has when a run begins. Both directions end on `toColor`.
#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/object.h"

class Camera;

class BackgroundColorAnimation : public AnimationBehaviour {
 public:
  Ref<Camera> camera;
  Color fromColor = Color::black();
  Color toColor = Color::white();
  bool useCurrentColor = true;  // take fromColor from the camera at the beginning of a run

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;
};

#pragma once
// Draws a flight-path mesh in over an animation: the float "_ProgressFadein" of the renderer's own material copy
// follows the progress (0 hidden, 1 fully drawn). An optional `reflection` (the mirrored path) follows in step.
#include <memory>

#include "anim/animation_behaviour.h"
#include "engine/object.h"

class Material;

class FlightPathAnimation : public AnimationBehaviour {
 public:
  Ref<FlightPathAnimation> reflection;
  // The private copy of this object's renderer material, made on first need and set as its shared material.
  std::shared_ptr<Material> material;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  bool ensureMaterial();
  void setFadeIn(float progress);
  void driveReflection(bool done, float progress);
  bool drivingReflection_ = false;  // a reflection that names this one back is not driven round in circles
};

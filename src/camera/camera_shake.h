#pragma once
// A timed jolt of the camera along its local depth axis (a crash): at progress p the target sits at its resting
// local position + (0, 0, zMovement(p) × zMagnitude); when the run is done it is back at rest.
#include "anim/animation_behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"

class SceneObject;

class CameraShake : public AnimationBehaviour {
 public:
  Ref<SceneObject> target;  // what is shaken; none: this object
  // Offset in world units over the run's progress; starts and ends at zero so the jolt leaves no step.
  AnimationCurve zMovement{{{0, 0, 0, 0}, {0.15f, -1, 0, 0}, {0.35f, 0.6f, 0, 0}, {0.6f, -0.3f, 0, 0}, {1, 0, 0, 0}}};
  float zMagnitude = 1.5f;

  // The resting local position, taken when the component first starts.
  Vec3 initialPosition() const { return initialPosition_; }

  void onStart() override;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  Transform* targetTransform() const;
  void rememberRestingPosition();

  Vec3 initialPosition_{0, 0, 0};
  bool hasInitialPosition_ = false;
};

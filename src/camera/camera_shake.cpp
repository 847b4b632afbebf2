#include "camera/camera_shake.h"

#include "engine/scene_object.h"

Transform* CameraShake::targetTransform() const {
  SceneObject* t = target.get();
  return t ? &t->transform() : &transform();
}

void CameraShake::rememberRestingPosition() {
  if (hasInitialPosition_) return;
  initialPosition_ = targetTransform()->localPosition();
  hasInitialPosition_ = true;
}

void CameraShake::onStart() {
  AnimationBehaviour::onStart();
  rememberRestingPosition();
}

// A crash may begin the shake before the component's first frame; the rest position must still be the one from
// before the jolt.
void CameraShake::onAnimationBegin() { rememberRestingPosition(); }

void CameraShake::onAnimationProgress(float progress) {
  rememberRestingPosition();
  targetTransform()->setLocalPosition(initialPosition_ + Vec3{0, 0, zMovement.evaluate(progress) * zMagnitude});
}

void CameraShake::onAnimationDone() {
  rememberRestingPosition();
  targetTransform()->setLocalPosition(initialPosition_);
}

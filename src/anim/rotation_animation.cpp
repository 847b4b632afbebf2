/*
 * The Euler angles become quaternions when a run begins, and each step blends those and writes the
 * result in the chosen space.
 */
#include "anim/rotation_animation.h"

#include "engine/log.h"
#include "engine/transform.h"

void RotationAnimation::onAnimationBegin() {
  from_ = math::euler(fromRotation);
  to_ = math::euler(toRotation);
  converted_ = true;
}

void RotationAnimation::convertIfNeeded() {
  // Without this, a step with no begin before it would apply the identity rotation.
  if (!converted_) onAnimationBegin();
}

void RotationAnimation::onAnimationProgress(float progress) {
  convertIfNeeded();
  apply(math::lerpUnclamped(from_, to_, progress));
}

void RotationAnimation::onAnimationDone() {
  convertIfNeeded();
  apply(isPlayBack() ? from_ : to_);
}

void RotationAnimation::apply(Quat rotation) {
  switch (space) {
    case Space::world: transform().setRotation(rotation); return;
    case Space::local: transform().setLocalRotation(rotation); return;
  }
  // Reached only by a value outside the enum, as both cases return; the rotation is then left
  // alone.
  Log::error("Unknown space", &object());
}

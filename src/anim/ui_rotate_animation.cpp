/*
 * Each progress step sets an absolute rotation, not a turn added to the last one, so skipped or
 * repeated steps cannot build up an error.
 */
#include "anim/ui_rotate_animation.h"

#include "engine/transform.h"

Vec3 UIRotateAnimation::unitAxis() const {
  switch (axis) {
    case Axis::x: return {1, 0, 0};
    case Axis::y: return {0, 1, 0};
    case Axis::z: break;
  }
  return {0, 0, 1};
}

void UIRotateAnimation::onAnimationProgress(float progress) {
  transform().setRotation(math::angleAxis(math::lerpUnclamped(fromAngle, toAngle, progress), unitAxis()));
}

void UIRotateAnimation::onAnimationDone() { transform().setRotation(math::angleAxis(toAngle, unitAxis())); }

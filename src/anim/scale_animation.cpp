/*
 * Both ways to start store the end scales first, for the progress calls to blend and the done call
 * to finish on.
 */
#include "anim/scale_animation.h"

#include "engine/transform.h"

void ScaleAnimation::perform(Vec3 from, Vec3 to) {
  fromValue = from;
  toValue = to;
  beginAnimation();
}

Routine ScaleAnimation::performRoutine(Vec3 from, Vec3 to) {
  fromValue = from;
  toValue = to;
  // Unlike perform(), this leaves the run to the returned routine.
  return animationRoutine();
}

void ScaleAnimation::onAnimationProgress(float progress) {
  transform().setLocalScale(math::lerpUnclamped(fromValue, toValue, progress));
}

void ScaleAnimation::onAnimationDone() { transform().setLocalScale(isPlayBack() ? fromValue : toValue); }

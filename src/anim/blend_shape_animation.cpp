#include "anim/blend_shape_animation.h"

#include "engine/render/renderer.h"

void BlendShapeAnimation::onAnimationBegin() {
  if (skinnedMeshRenderer) fromValue = skinnedMeshRenderer->getBlendShapeWeight(keyIndex);
}

void BlendShapeAnimation::onAnimationProgress(float progress) {
  // Backwards the weight leaves the start weight towards toValueBack as progress falls from 1 to 0.
  if (isPlayBack())
    setWeight(math::lerpUnclamped(fromValue, toValueBack, 1 - progress));
  else
    setWeight(math::lerpUnclamped(fromValue, toValue, progress));
}

void BlendShapeAnimation::onAnimationDone() { setWeight(isPlayBack() ? toValueBack : toValue); }

void BlendShapeAnimation::setWeight(float weight) {
  if (skinnedMeshRenderer) skinnedMeshRenderer->setBlendShapeWeight(keyIndex, weight);
}

/*
 * Passes the begin, progress and done steps of its own run on to the enabled parts, in list order
 * and with its own direction.
 */
#include "anim/combined_animation.h"

void CombinedAnimation::onAnimationBegin() {
  for (const AnimationReference& ref : animations)
    if (ref.enabled && ref.animation) ref.animation->resetAnimation(isPlayBack());
}

// A part with the share 0.5 to 1 is halfway through its share at combined progress 0.75.
void CombinedAnimation::onAnimationProgress(float progress) {
  for (const AnimationReference& ref : animations)
    if (ref.enabled && ref.animation)
      ref.animation->invokeProgress(false, mapProgress(progress, ref.startTime, ref.endTime, true), isPlayBack());
}

void CombinedAnimation::onAnimationDone() {
  for (const AnimationReference& ref : animations)
    if (ref.enabled && ref.animation) ref.animation->invokeProgress(true, 0, isPlayBack());
}

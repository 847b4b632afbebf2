/*
 * Starts the animations of the submarine's surfacing, with or without a routine to wait on.
 */
#include "worldmap/level_select_submarine.h"

#include "anim/animation_behaviour.h"
#include "engine/log.h"

void LevelSelectSubmarine::surface() {
  for (const Ref<AnimationBehaviour>& a : {surfaceAnimation, foamAnimation, coastAnimation})
    if (AnimationBehaviour* animation = a.get()) animation->beginAnimation();
}

// Only the rise is awaited, so the foam and coast may still be playing when this ends.
Routine LevelSelectSubmarine::surfaceRoutine() {
  Log::info("Submarine surfacing");
  for (const Ref<AnimationBehaviour>& a : {foamAnimation, coastAnimation})
    if (AnimationBehaviour* animation = a.get()) animation->beginAnimation();
  if (AnimationBehaviour* rise = surfaceAnimation.get()) {
    rise->resetAnimation(false);
    co_await rise->animationRoutine();
  }
}

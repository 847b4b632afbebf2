/*
 * Restarts the current state of layer 0 at a random point, and does nothing without an animator or
 * a named state.
 */
#include "anim/random_animation_offset.h"

#include "engine/animator.h"
#include "engine/engine.h"

void RandomAnimationOffset::onStart() {
  auto* animator = object().getComponent<Animator>();
  if (!animator) return;
  const std::string state = animator->currentStateName(0);
  if (!state.empty()) animator->play(state, 0, engine().random().value());
}

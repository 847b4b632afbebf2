/*
 * Adds speed times the frame's scaled seconds: 50 over 0.02 s turns 1 degree.
 */
#include "anim/rotate_animation.h"

#include "engine/engine.h"

void RotateAnimation::update() {
  Vec3 unit{0, 0, 0};
  // The enum values serve as vector indices.
  unit[static_cast<int>(axis)] = 1;
  transform().rotate(unit, speed * engine().clock().deltaTime(), Space::self);
}

/*
 * Draws random values once at the start and gives one shared duration to the move, turn and scale
 * animations, so they end together. A missing animation is skipped, and the star is destroyed on
 * time all the same.
 */
#include "hud/ui_star_particle.h"

#include <cmath>

#include "anim/scale_animation.h"
#include "anim/ui_position_animation.h"
#include "anim/ui_rotate_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

void UIStarParticle::onStart() {
  Random& random = engine().random();
  float d = random.range(minDuration, maxDuration);
  float phi = random.range(0.0f, 2 * math::pi);
  float r = random.range(minPositionDistance, maxPositionDistance);
  if (UIPositionAnimation* move = positionAnimation.get()) {
    Vec2 at = ensureRectTransform(object()).anchoredPosition();
    // phi is measured from straight up: 0 flies up, a quarter of the circle to the right. The
    // target is relative to the star's position at this moment.
    move->toPosition = {at.x + std::sin(phi) * r, at.y + std::cos(phi) * r, 0};
    move->duration = d;
    move->beginAnimation();
  }
  if (UIRotateAnimation* turn = rotationAnimation.get()) {
    turn->toAngle = random.range(minRotations, maxRotations) * 360;
    turn->duration = d;
    turn->beginAnimation();
  }
  if (ScaleAnimation* scale = scaleAnimation.get()) {
    float s = random.range(minScale, maxScale);
    scale->fromValue = {s, s, s};
    scale->duration = d;
    scale->beginAnimation();
  }
  startRoutine(destroyAfter(d));
}

Routine UIStarParticle::destroyAfter(float seconds) {
  co_await wait(seconds);
  object().destroy();
}

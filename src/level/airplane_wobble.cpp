/*
 * Each frame smooths the bank towards its target, reads the idle roll and bob from the game time,
 * and overwrites the part's local position and rotation with the blend.
 */
#include "level/airplane_wobble.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/transform.h"

namespace {
// One smooth period with its peak and trough a quarter in; small, as the amounts are large.
AnimationCurve wave(float height) {
  return AnimationCurve({{0, 0, 0, 0}, {0.25f, height, 0, 0}, {0.75f, -height, 0, 0}, {1, 0, 0, 0}});
}
}  // namespace

AirplaneWobble::AirplaneWobble() : rollCurve(wave(0.15f)), verticalPositionCurve(wave(0.01f)) {}

float AirplaneWobble::evaluateTime(const AnimationCurve& curve, float speed, float amount) const {
  // The fraction is taken in double, before narrowing to float, so the motion stays smooth at
  // large times.
  double t = engine().clock().time() * speed;
  return curve.evaluate(static_cast<float>(std::fmod(t, 1.0))) * amount;
}

void AirplaneWobble::update() {
  currentTurnRoll = math::smoothDamp(currentTurnRoll, turnRoll, turnRollDelta, turnRollSmoothTime,
                                     std::numeric_limits<float>::infinity(), engine().clock().deltaTime());
  float roll = evaluateTime(rollCurve, rollSpeed, rollAmount);
  // The size of the bank is also its weight: at 0.5, an idle roll of 3 and a full bank of 40 give
  // halfway between 3 and 20, 11.5 degrees.
  roll = math::lerp(roll, currentTurnRoll * turnRollAmount, std::fabs(currentTurnRoll));
  float bob = evaluateTime(verticalPositionCurve, verticalPositionSpeed, verticalPositionAmount);
  transform().setLocalPositionAndRotation({0, bob * wobbleAmount, 0}, math::angleAxis(roll * wobbleAmount, math::forward));
}

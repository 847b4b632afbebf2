#pragma once
// Periodic wobbles from an authored curve: the curve is read over one period of time·speed.
#include "engine/clock.h"
#include "engine/curve.h"

struct AnimationCurveMethods {
  // curve(fractional part of t·speed) · amount, t being the clock's scaled (or, with useUnscaledTime, real) seconds
  // since start. The fractional part keeps the sign of a negative product.
  static float evaluateTime(const AnimationCurve& curve, float speed, float amount, const Clock& clock,
                            bool useUnscaledTime = false);
};

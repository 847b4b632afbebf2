#include "routes/animation_curve_methods.h"

#include <cmath>


float AnimationCurveMethods::evaluateTime(const AnimationCurve& curve, float speed, float amount, const Clock& clock,
                                          bool useUnscaledTime) {
  double t = clock.now(useUnscaledTime);
  // In double: hours into a run, a float product would lose the fraction that drives the wobble.
  double phase = std::fmod(t * static_cast<double>(speed), 1.0);
  return curve.evaluate(static_cast<float>(phase)) * amount;
}

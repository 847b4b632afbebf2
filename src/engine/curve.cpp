/*
 * Builds curves and evaluates them. The factories differ only in the tangents they choose;
 * evaluate finds the two keys around a time and blends them, relying on increasing key times.
 */
#include "engine/curve.h"

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so they get a flat slope.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::constant(float value) { return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}}); }

float AnimationCurve::evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time || keys.size() == 1) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t i = 1;
  while (i < keys.size() && keys[i].time < time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Infinite tangents would spoil the sum below, so the earlier value is held.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Slopes are per unit of time while s runs from 0 to 1, hence the scaling. The default easeInOut
  // at 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  float m0 = a.outTangent * dt, m1 = b.inTangent * dt;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

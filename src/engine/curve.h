#pragma once
// A key-framed curve (easing curves, wobbles): cubic Hermite segments between keys, clamped outside them.
#include <cmath>
#include <vector>

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key; infinite makes the segment before it a step
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // in increasing time

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // Slow at both ends: flat tangents at (t0, v0) and (t1, v1). The default easing of animations.
  static AnimationCurve easeInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static AnimationCurve linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static AnimationCurve constant(float value);

  bool empty() const { return keys.empty(); }
  // The value at `time`; the first or last key's value outside the keys; 0 for an empty curve.
  float evaluate(float time) const;
};

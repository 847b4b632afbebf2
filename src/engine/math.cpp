/*
 * Implements the scalar, vector, rotation and smoothing helpers declared in the header, as free
 * functions without stored state. Rotations are built from angleAxis, lookRotation and
 * fromToRotation, and the interpolating ones share slerpUnclamped. Degenerate input such as
 * zero-length vectors or equal endpoints is caught before the divisions it would spoil. Smoothing
 * keeps its velocity in the caller's variable, which must be passed back on the next step.
 */
#include "engine/math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace math {

Color lerp(Color a, Color b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Color lerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A descending range works too: a = 10, b = 0, v = 4 gives -6 / -10 = 0.6.
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

int roundToInt(float v) {
  float rounded = std::nearbyint(v);  // default rounding mode is half-to-even
  // Outside an int the cast is undefined: the nearest int instead, and 0 for NaN.
  if (std::isnan(rounded)) return 0;
  // INT_MAX has no exact float, so the test is against 2^31, the first value too large. -2^31 is
  // itself a valid int, hence the strict test below.
  if (rounded >= 2147483648.0f) return INT_MAX;
  if (rounded < -2147483648.0f) return INT_MIN;
  return static_cast<int>(rounded);
}

bool approximately(float a, float b) {
  // The tolerance is a millionth of the larger value: 1000 and 1000.0005 match, but 0 and
  // 0.0000001 do not, as the absolute floor is tiny.
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), epsilon * 8);
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float len = magnitude(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

// Floor rounds down, so negatives wrap upwards: -30 with length 360 becomes -30 + 360 = 330.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Vec2 normalized(Vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-5f ? v / len : Vec2{0, 0};
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  float sq = sqrMagnitude(v);
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) on (2, 0, 0)
// gives (3, 0, 0).
Vec3 project(Vec3 v, Vec3 onNormal) {
  float sq = glm::dot(onNormal, onNormal);
  if (sq < epsilon) return {0, 0, 0};
  return onNormal * glm::dot(v, onNormal) / sq;
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

float angle(Vec3 from, Vec3 to) {
  float denominator = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would give NaN.
  return std::acos(clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * rad2deg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  float unsignedAngle = angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

float angle(Vec2 from, Vec2 to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  return std::acos(clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * rad2deg;
}

float signedAngle(Vec2 from, Vec2 to) {
  float unsignedAngle = angle(from, to);
  return from.x * to.y - from.y * to.x < 0 ? -unsignedAngle : unsignedAngle;
}

Quat angleAxis(float degrees, Vec3 axis) {
  Vec3 n = normalized(axis);
  if (n == Vec3{0, 0, 0}) return identity();
  return glm::angleAxis(degrees * deg2rad, n);
}

Quat euler(Vec3 degrees) {
  return angleAxis(degrees.y, up) * angleAxis(degrees.x, right) * angleAxis(degrees.z, forward);
}

// Fmod keeps the sign, so -90 becomes 270. A tiny negative plus 360 can round to exactly 360,
// which the last test folds to 0.
static float wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vec3 eulerAngles(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // For the Y * X * Z order of euler(), this element is -sin(x). The yaw and roll elements below
  // share a factor cos(x), which cancels inside atan2.
  float sx = clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // looking straight up or down: the roll folds into the yaw
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {wrap360(x * rad2deg), wrap360(y * rad2deg), wrap360(z * rad2deg)};
}

Quat lookRotation(Vec3 forwardDir, Vec3 upDir) {
  Vec3 f = normalized(forwardDir);
  if (f == Vec3{0, 0, 0}) return identity();
  Vec3 r = glm::cross(upDir, f);
  // With up parallel to the view direction there is no sideways axis to build from, so the
  // shortest turn from +Z is used.
  if (sqrMagnitude(r) < 1e-12f) return fromToRotation(forward, f);
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = normalized(from), b = normalized(to);
  if (a == Vec3{0, 0, 0} || b == Vec3{0, 0, 0}) return identity();
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-7f) return identity();
  if (d <= -1.0f + 1e-7f) {  // opposite: turn half way about any perpendicular axis
    // The cross product vanishes when a lies along right; up is then certain to be perpendicular.
    Vec3 axis = glm::cross(right, a);
    if (sqrMagnitude(axis) < 1e-6f) axis = glm::cross(up, a);
    return glm::angleAxis(pi, glm::normalize(axis));
  }
  // w = 1 + cos and a vector part of length sin normalise to the half-angle form without
  // trigonometry. Both vanish for opposite vectors, hence the case above.
  return glm::normalize(Quat(1 + d, glm::cross(a, b)));
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat slerpUnclamped(Quat a, Quat b, float t) {
  float cosTheta = glm::dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter arc.
  if (cosTheta < 0) {
    b = -b;
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations have a sine close to zero, so they are blended linearly instead of
  // dividing by it.
  if (cosTheta > 1.0f - 1e-6f) return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                                          a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
  float theta = std::acos(cosTheta);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return glm::normalize(Quat(a.w * wa + b.w * wb, a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb));
}

Quat lerpUnclamped(Quat a, Quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float angle(Quat a, Quat b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Differences below about 0.16 degrees read as exactly 0, which rotateTowards takes as arrived.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * rad2deg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  float a = angle(from, to);
  if (a == 0.0f) return to;
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / a));
}

float yawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * rad2deg; }

Vec3 smoothDamped(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  float t = std::max(0.0001f, smoothTime);
  float omega = 2.0f / t;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays below 1 for any positive step, so long frames do not blow up.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Limiting the distance still to cover is what limits the speed; the target is shifted to match.
  Vec3 change = clampMagnitude(current - target, maxSpeed * t);
  Vec3 shiftedTarget = current - change;
  Vec3 q = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * q) * e;
  Vec3 result = shiftedTarget + (change + q) * e;
  // A positive dot product means the step went past the target.
  if (glm::dot(target - current, result - target) > 0) {
    result = target;
    velocity = {0, 0, 0};
  }
  return result;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  float t = std::max(0.0001f, smoothTime);
  float omega = 2.0f / t;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * t;
  float change = clamp(current - target, -maxChange, maxChange);
  float shiftedTarget = current - change;
  float q = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * q) * e;
  float result = shiftedTarget + (change + q) * e;
  // True when rising and above the target, or when not rising and at or below it.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  // The target is unwrapped next to current: 350 towards 10 aims at 370, so the result may leave
  // [0, 360).
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float decayPerStep(float factor, float deltaTime) {
  float frames = deltaTime * 60.0f;
  return frames == 1.0f ? factor : std::pow(factor, frames);
}

float approachPerStep(float current, float target, float fraction, float deltaTime) {
  float frames = deltaTime * 60.0f;
  if (frames == 1.0f) return lerp(current, target, fraction);
  // What compounds is the remaining gap: fraction 0.1 over two reference frames covers 1 - 0.9^2 =
  // 0.19, the same as two single steps.
  return lerp(current, target, 1.0f - std::pow(1.0f - fraction, frames));
}

Mat4 trs(Vec3 position, Quat rotation, Vec3 scale) {
  // Scaling the columns applies the scale before the rotation.
  Mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}

Vec3 transformPoint(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1)); }
Vec3 transformVector(const Mat4& m, Vec3 v) { return Vec3(m * Vec4(v, 0)); }

}  // namespace math

// The box grows from what it already covers, so a default one keeps the origin: adding (4, 0, 0)
// gives centre 2 and half size 2 in x.
void Bounds::encapsulate(Vec3 p) {
  Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

bool Bounds::contains(Vec3 p) const {
  Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

#pragma once
// Vector math over glm, in the engine's coordinates: left-handed, +Y up, +Z forward, +X right.
// A yaw is measured from +Z towards +X; Euler angles are degrees applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // w, x, y, z; identity is Quat(1, 0, 0, 0)
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB (alpha 1).
  static constexpr Color hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
  }
  Vec4 vec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2rad = pi / 180.0f;
inline constexpr float rad2deg = 180.0f / pi;
inline constexpr float epsilon = 1.401298e-45f;  // smallest positive float

inline const Vec3 up{0, 1, 0};
inline const Vec3 forward{0, 0, 1};
inline const Vec3 right{1, 0, 0};

// Identity rotation.
inline Quat identity() { return Quat(1, 0, 0, 0); }

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Interpolation; the plain forms clamp t to [0, 1], the Unclamped forms extrapolate.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec4 lerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
Color lerp(Color a, Color b, float t);
Color lerpUnclamped(Color a, Color b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a equals b.
float inverseLerp(float a, float b, float v);

// Nearest integer, halves to the even one (2.5 -> 2, -0.5 -> 0).
int roundToInt(float v);
// |a - b| within a tolerance relative to their size, never below 8 float epsilons.
bool approximately(float a, float b);

inline float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// Moves current towards target by at most maxDelta.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
// Shortest difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
// t wrapped into [0, length).
float repeat(float t, float length);

// Inline: airplanes, routes and colliders ask these many times a frame.
inline float magnitude(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float sqrMagnitude(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
// Unit vector, or zero for a vector too short to normalise.
inline Vec3 normalized(Vec3 v) {
  float len = magnitude(v);
  return len > 1e-5f ? v / len : Vec3{0, 0, 0};
}
Vec2 normalized(Vec2 v);
inline float distance(Vec3 a, Vec3 b) { return magnitude(a - b); }
// v with its length limited to maxLength.
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 project(Vec3 v, Vec3 onNormal);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
// Angle between two vectors in degrees, 0..180.
float angle(Vec3 from, Vec3 to);
// Angle in degrees from `from` to `to`, signed by the turn about `axis` (positive clockwise seen from the axis tip).
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
float angle(Vec2 from, Vec2 to);
float signedAngle(Vec2 from, Vec2 to);

// Rotation by `degrees` about `axis`.
Quat angleAxis(float degrees, Vec3 axis);
// Rotation from Euler angles in degrees: about Z, then X, then Y.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of euler().
Vec3 eulerAngles(Quat q);
// Rotation whose +Z looks along `forward` with +Y as close to `up` as possible; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3{0, 1, 0});
Quat fromToRotation(Vec3 from, Vec3 to);
// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);
Quat slerpUnclamped(Quat a, Quat b, float t);
// Normalised linear interpolation of unit quaternions, t unclamped.
Quat lerpUnclamped(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float angle(Quat a, Quat b);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Yaw in degrees of a direction, from +Z towards +X.
float yawOf(Vec3 direction);

// One step of critically damped smoothing from `current` towards `target` over about `smoothTime` seconds.
// `velocity` is carried by the caller between steps. Stops exactly at the target instead of overshooting.
Vec3 smoothDamped(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Per-frame rules written for frames of 1/60 s, applied at any frame step so that the outcome is the same at any
// frame rate. `deltaTime` is the step in seconds; at a step of exactly 1/60 s each is the plain per-frame rule.
inline constexpr float referenceFrameSeconds = 1.0f / 60.0f;
// `factor` applied once a reference frame, for this step: factor ^ (deltaTime / referenceFrameSeconds).
float decayPerStep(float factor, float deltaTime);
// Moves `current` towards `target` by `fraction` of the way a reference frame, for this step.
float approachPerStep(float current, float target, float fraction, float deltaTime);

// Transform matrix from translation, rotation and scale.
Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
Vec3 transformPoint(const Mat4& m, Vec3 p);
Vec3 transformVector(const Mat4& m, Vec3 v);

}  // namespace math

// An axis-aligned rectangle: x, y of its lower-left corner, width, height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// The plane of points p with dot(normal, p) + distance = 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vec3 n, Vec3 point) : normal(math::normalized(n)), distance(-glm::dot(normal, point)) {}
  // Distance along the ray to the plane; false when the ray is parallel to it or the plane lies behind.
  bool raycast(const Ray& ray, float& enter) const {
    float a = glm::dot(ray.direction, normal);
    float b = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(a) < 1e-12f) {
      enter = 0;
      return false;
    }
    enter = b / a;
    return enter > 0;
  }
};

// An axis-aligned box by centre and half size.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  void encapsulate(Vec3 p);
  bool contains(Vec3 p) const;
};

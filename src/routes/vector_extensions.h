#pragma once
// Vector functions on world points and homogeneous 4-D vectors.
#include <optional>

#include "engine/math.h"

struct Vector3Extensions {
  // Distance with both heights set to 0.
  static float xzDistance(Vec3 a, Vec3 to);
  static float distance(Vec3 vector, Vec3 to) { return math::distance(vector, to); }
  // Fraction (0 … 1) along point1 → point2 of the segment point nearest to `point`; 0 for a zero-length segment.
  static float closestPointProgress(Vec3 point, Vec3 point1, Vec3 point2);
  // Distance from `point` to the infinite line through `from` and `to`.
  static float distanceToLine(Vec3 point, Vec3 from, Vec3 to);
  // One critically damped smoothing step (math::smoothDamped) over `deltaTime` seconds.
  static Vec3 smoothDamped(Vec3 vector, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float deltaTime);
};

struct VectorExtensions {
  // (x, y, z, 1).
  static Vec4 toVector4(Vec3 vec) { return {vec.x, vec.y, vec.z, 1}; }
};

struct VectorExtensions2 {
  // (x/w, y/w, z/w).
  static Vec3 homogenized(Vec4 vec) { return {vec.x / vec.w, vec.y / vec.w, vec.z / vec.w}; }
};

/*
 * Measures distances and projections on world points with dot products, and leaves smoothing to
 * the engine's math functions.
 */
#include "routes/vector_extensions.h"


float Vector3Extensions::xzDistance(Vec3 a, Vec3 to) { return math::distance({a.x, 0, a.z}, {to.x, 0, to.z}); }

float Vector3Extensions::closestPointProgress(Vec3 point, Vec3 point1, Vec3 point2) {
  Vec3 segment = point2 - point1;
  float lengthSquared = glm::dot(segment, segment);
  // A zero-length segment has no direction: its only point is its start.
  if (lengthSquared <= 0) return 0;
  // Dividing by the squared length gives the fraction directly: 1 unit along a segment of length 4
  // is 4 / 16 = 0.25.
  return math::clamp01(glm::dot(point - point1, segment) / lengthSquared);
}

float Vector3Extensions::distanceToLine(Vec3 point, Vec3 from, Vec3 to) {
  Vec3 u = math::normalized(from - to);
  // Not clamped, since the line is infinite; s is negative on the side of `to`.
  float s = glm::dot(point - from, u);
  return math::distance(point, from + u * s);
}

Vec3 Vector3Extensions::smoothDamped(Vec3 vector, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                                     float deltaTime) {
  return math::smoothDamped(vector, target, velocity, smoothTime, maxSpeed, deltaTime);
}

#pragma once
// Where a ray meets a horizontal plane (the ground is the plane at height 0): the camera rig, its panning, its
// clipping planes and the world map's region choice all ask this. World units.
#include <cmath>
#include <optional>

#include "engine/math.h"

// The point `direction` (any length) leads to from `origin` on the plane y = `height`, when it lies ahead within
// `maxDistance` along the normalised direction; none for a ray parallel to the plane or pointing away from it.
inline std::optional<Vec3> horizontalPlaneHit(Vec3 origin, Vec3 direction, float maxDistance, float height = 0) {
  Vec3 unit = math::normalized(direction);
  if (std::fabs(unit.y) < 1e-6f) return std::nullopt;
  float distance = (height - origin.y) / unit.y;
  if (!(distance > 0) || distance > maxDistance) return std::nullopt;
  return origin + unit * distance;
}

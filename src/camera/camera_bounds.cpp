/*
 * Shifts a camera position by however far its ground point overshoots the rectangle.
 */
#include "camera/camera_bounds.h"

#include "camera/ground_plane.h"
#include "engine/scene_object.h"

Vec3 CameraBounds::groundPosition(Vec3 fromPoint) const {
  return horizontalPlaneHit(fromPoint, transform().forward(), 1000).value_or(Vec3{0, 0, 0});
}

Vec3 CameraBounds::boundedPosition(Vec3 position) const {
  Vec3 g = groundPosition(position);
  // Ground x 13 with maxx 10 shifts x by −3.
  return position + Vec3{math::clamp(g.x, minx, maxx) - g.x, 0, math::clamp(g.z, minz, maxz) - g.z};
}

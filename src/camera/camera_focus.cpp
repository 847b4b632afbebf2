/*
 * Each query with a focus refreshes a cached position, which later queries return once the
 * followed object and point are gone.
 */
#include "camera/camera_focus.h"

#include "engine/scene_object.h"

std::optional<Vec3> CameraFocus::focusedPoint() const {
  if (SceneObject* o = followingTransform.get()) return o->transform().position();
  return followingPoint;
}

Vec3 CameraFocus::focusPosition() const {
  if (std::optional<Vec3> p = focusedPoint()) last_ = *p - transform().forward() * focusDistance;
  return last_.value_or(transform().position());
}

/*
 * Places the quad at the camera on enabling and again in each late update, sized from the field of
 * view.
 */
#include "hq/hq_stick_to_camera_near_plane.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene_object.h"

void HQStickToCameraNearPlane::onEnable() { stick(); }
void HQStickToCameraNearPlane::lateUpdate() { stick(); }

void HQStickToCameraNearPlane::stick() {
  Camera* cam = camera ? camera.get() : Camera::main(scene());
  if (!cam) return;
  Transform& eye = cam->transform();
  // The 1% keeps the quad from being clipped by the near plane.
  float distance = cam->nearClipPlane * 1.01f;
  transform().setPositionAndRotation(eye.position() + eye.forward() * distance, eye.rotation());
  // View height at that distance plus a 10% margin: 60 degrees at 0.303 gives about 0.385.
  float height = 2 * distance * std::tan(cam->fieldOfView * 0.5f * math::deg2rad) * 1.1f;
  transform().setLocalScale({height * cam->aspect(), height, 1});
}

/*
 * Follows one tracked finger and shifts panPosition by the ground distance it covers between
 * frames; the transform itself is left alone. Losing the touch, being blocked or being disabled
 * forgets lastScreenPoint, so the next touch sets a new reference without a jump.
 */
#include "camera/camera_panning.h"

#include "camera/ground_plane.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

void CameraPanning::onCreate() { panPosition = transform().position(); }

void CameraPanning::onDisable() {
  panTouchTracker.clearCurrentTouch();
  lastScreenPoint.reset();
}

Camera* CameraPanning::camera() const {
  if (Camera* c = object().getComponent<Camera>()) return c;
  return Camera::main(scene());
}

void CameraPanning::setPanPosition(Vec3 focusPoint) {
  // Casting backwards along the view finds the spot at pan height from which the focus point is at
  // the centre of the view. Locked axes keep their old value, so the point may then be off centre.
  std::optional<Vec3> h = horizontalPlaneHit(focusPoint, -transform().forward(), 1000, panPosition.y);
  if (!h) return;
  if (!lockAxisX) panPosition.x = h->x;
  panPosition.y = h->y;
  if (!lockAxisZ) panPosition.z = h->z;
}

std::optional<Vec3> CameraPanning::groundPoint(const Camera& cam, Vec2 screen) const {
  Ray ray = cam.screenPointToRay(screen);
  float enter = 0;
  if (!groundPlane.raycast(ray, enter)) return std::nullopt;
  return ray.getPoint(enter);
}

void CameraPanning::update() {
  Component* events = eventSystem.get();
  if (!userInteractionEnabled || (events && !events->enabled())) {
    panTouchTracker.clearCurrentTouch();
    lastScreenPoint.reset();
    return;
  }
  Engine& e = engine();
  std::optional<Touch> touch =
      panTouchTracker.getCurrentTouch(e.input(), static_cast<int32_t>(e.clock().frameCount()));
  if (!touch) {
    lastScreenPoint.reset();
    return;
  }
  if (lastScreenPoint)
    if (Camera* cam = camera()) {
      std::optional<Vec3> a = groundPoint(*cam, *lastScreenPoint), b = groundPoint(*cam, touch->position);
      if (a && b) {
        Vec3 d = *a - *b;
        if (lockAxisX) d.x = 0;
        if (lockAxisZ) d.z = 0;
        // Height is left out so that a drag cannot change the framing's distance.
        panPosition += Vec3{d.x, 0, d.z};
      }
    }
  lastScreenPoint = touch->position;
}

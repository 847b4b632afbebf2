/*
 * Turns a held pointer into camera movement: each frame the previous and the current screen points
 * are cast onto the ground, and the camera shifts by the difference. The press state lives from
 * the first held frame until the release, where touchDidMove decides whether listeners hear of a
 * tap. Clamping is relative to originalPosition, so that has to be set before the bounds mean
 * anything.
 */
#include "camera/camera_pan.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

void CameraPan::registerCallback(Callback& callback) {
  if (std::find(callbacks_.begin(), callbacks_.end(), &callback) == callbacks_.end()) callbacks_.push_back(&callback);
}

void CameraPan::unregisterCallback(Callback& callback) { std::erase(callbacks_, &callback); }

void CameraPan::setOriginalPosition() { originalPosition = transform().position(); }

void CameraPan::constrainToBounds() {
  if (!shouldContrainToBounds) return;
  Vec3 lo = originalPosition + movementBounds.min();
  Vec3 hi = originalPosition + movementBounds.max();
  Vec3 p = transform().position();
  transform().setPosition({math::clamp(p.x, lo.x, hi.x), math::clamp(p.y, lo.y, hi.y), math::clamp(p.z, lo.z, hi.z)});
}

Camera* CameraPan::activeCamera() const {
  if (Camera* c = camera.get()) return c;
  if (Camera* c = object().getComponent<Camera>()) return c;
  return Camera::main(scene());
}

std::optional<Vec3> CameraPan::groundPoint(const Camera& cam, Vec3 screenPoint) const {
  Ray ray = cam.screenPointToRay({screenPoint.x, screenPoint.y});
  Plane ground(math::up, Vec3{0, 0, 0});
  float enter = 0;
  if (!ground.raycast(ray, enter)) return std::nullopt;
  return ray.getPoint(enter);
}

void CameraPan::update() {
  if (Component* events = eventSystem.get(); events && !events->enabled()) return;
  const Input& input = engine().input();
  if (interactionEnabled && input.pointerHeld()) {
    Vec3 m{input.pointerPosition().x, input.pointerPosition().y, 0};
    if (!previousScreenPoint) {
      previousScreenPoint = touchStartPoint = movedToPoint = m;
      touchDidMove = false;
      return;
    }
    Camera* cam = activeCamera();
    if (!cam) return;
    // Both rays start from the camera as it stands now. If the finger goes from ground x 3 to x 5,
    // d.x is -2 and the camera moves by -2, which brings point 3 under the finger.
    std::optional<Vec3> a = groundPoint(*cam, *previousScreenPoint);
    std::optional<Vec3> b = groundPoint(*cam, m);
    if (!a || !b) return;
    Vec3 d = *a - *b;
    movedToPoint += d;
    // The starting pixels cancel out, leaving the net ground displacement: 1.5 out and 1.5 back
    // counts as 0. The flag latches, so returning to the start does not undo a drag.
    if (math::distance(touchStartPoint, movedToPoint) > dragThreshold || touchDidMove) {
      touchDidMove = true;
      for (Callback* c : std::vector<Callback*>(callbacks_)) c->onCameraDrag();
    }
    if (!allowMovementSideways) d.x = 0;
    if (!allowMovementForward) d.z = 0;
    transform().setPosition(transform().position() + d);
    constrainToBounds();
    previousScreenPoint = m;
  } else if (previousScreenPoint) {
    previousScreenPoint.reset();
    if (!touchDidMove)
      for (Callback* c : std::vector<Callback*>(callbacks_)) c->onTap(touchStartPoint);
  }
}

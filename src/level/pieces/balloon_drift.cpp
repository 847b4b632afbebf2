#include "level/pieces/balloon_drift.h"

#include <cmath>

#include "camera/camera_movement.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

void BalloonDrift::update() {
  if (paused) return;
  float dt = engine().clock().deltaTime();
  time_ += dt;
  Transform& t = transform();
  Vec3 ahead = t.position() + t.forward() * lookAhead;
  // Only from inside the field: one that starts outside drifts in rather than turning on the spot.
  if (CameraMovement* camera = cameraMovement.get();
      camera && camera->pointInsideBounds(t.position(), 0.1f) && !camera->pointInsideBounds(ahead, 0.1f))
    t.setRotation(t.rotation() * math::euler(0, 180, 0));
  t.setPosition(t.position() + t.forward() * (speed * dt));
  if (SceneObject* envelope = bob.get())
    envelope->transform().setLocalPosition({0, bobHeight * std::sin(time_ * 2 * math::pi / bobSeconds), 0});
}

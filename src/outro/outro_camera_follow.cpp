/*
 * Lets the camera rig ride as a child of the airplane, then glide on by itself once detached.
 */
#include "outro/outro_camera_follow.h"

#include <limits>

#include "engine/engine.h"
#include "engine/transform.h"

void OutroCameraFollow::detach() {
  transform().setParent(nullptr, true);
  detached = true;
}

void OutroCameraFollow::update() {
  if (!detached) return;
  float dt = engine().clock().deltaTime();
  Vec3 forward = transform().forward();
  // Flattened and brought back to length 1, so a tilted rig keeps its height and full speed.
  forward.y = 0;
  if (math::magnitude(forward) > 1e-4f) forward = math::normalized(forward);
  transform().setPosition(transform().position() + forward * velocity * dt);
  velocity = math::smoothDamp(velocity, 0, velocityChange, glideSmoothSeconds, std::numeric_limits<float>::infinity(), dt);
}

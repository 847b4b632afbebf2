/*
 * Steps the figure along its own forward direction, then turns it towards the target, so it walks
 * a curve until it is within one unit.
 */
#include "routes/walk_towards_point.h"

#include "anim/rotation_animation.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

void WalkTowardsPoint::update() {
  SceneObject* goal = target.get();
  if (!goal) return;
  Transform& t = transform();
  Vec3 here = t.position();
  Vec3 flatTarget = goal->transform().position();
  flatTarget.y = here.y;
  float distance = math::distance(here, flatTarget);
  if (distance <= 1) {
    if (Callback* c = callback()) c->finishedWalking(*this);
    return;
  }
  float dt = engine().clock().deltaTime();
  Vec3 direction = math::normalized(flatTarget - here);
  float alpha = math::angle(t.forward(), direction);
  // The further it faces away, the slower it walks: half speed at 90 degrees, none at 180.
  t.setPosition(here + t.forward() * (walkSpeed * (1 - alpha / 180) * dt));
  t.setRotation(math::slerp(t.rotation(), math::lookRotation(direction), rotationSpeed * dt));
  if (RotationAnimation* bob = walkBobAnimation.get()) {
    // At distance 1.5 this is 0.5, a swing of 6 degrees each way.
    float c = math::clamp01(distance - 1);
    bob->fromRotation = {0, 0, -12 * c};
    bob->toRotation = {0, 0, 12 * c};
  }
}

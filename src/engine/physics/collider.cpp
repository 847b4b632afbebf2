/*
 * Registers colliders with the scene's PhysicsWorld while they are enabled, and converts their
 * local dimensions into world-space shapes. Each worldShape call reads the transform afresh and
 * also fills in an axis-aligned bounding box around the shape.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

Rigidbody* Collider::attachedRigidbody() const { return object().getComponentInParent<Rigidbody>(); }

void Collider::onEnable() { scene().service<PhysicsWorld>().add(this); }
void Collider::onDisable() { scene().service<PhysicsWorld>().remove(this); }

namespace {
// Mirrored objects have negative scale, which must not turn sizes negative.
Vec3 absScale(const Transform& t) {
  Vec3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void sphereBounds(WorldShape& s) { s.bounds = {s.center, Vec3{s.radius}}; }
}  // namespace

WorldShape SphereCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::sphere;
  s.center = transform().transformPoint(center);
  Vec3 scale = absScale(transform());
  // A sphere stays round, so the largest scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
  s.radius = radius * std::max({scale.x, scale.y, scale.z});
  sphereBounds(s);
  return s;
}

WorldShape BoxCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::box;
  s.center = transform().transformPoint(center);
  Quat r = transform().rotation();
  s.axes[0] = r * Vec3{1, 0, 0};
  s.axes[1] = r * Vec3{0, 1, 0};
  s.axes[2] = r * Vec3{0, 0, 1};
  Vec3 scale = absScale(transform());
  s.halfExtents = Vec3{std::fabs(size.x) * scale.x, std::fabs(size.y) * scale.y, std::fabs(size.z) * scale.z} * 0.5f;
  Vec3 e{0, 0, 0};
  // Each turned half-axis adds its reach along the world axes: a unit half size turned 45 degrees
  // about Y reaches 1.41 in x and z.
  for (int i = 0; i < 3; ++i) e += glm::abs(s.axes[i]) * s.halfExtents[i];
  s.bounds = {s.center, e};
  return s;
}

WorldShape CapsuleCollider::worldShape() const {
  WorldShape s;
  s.kind = WorldShape::Kind::capsule;
  int axis = std::clamp(direction, 0, 2);
  Vec3 scale = absScale(transform());
  float radiusScale = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) radiusScale = std::max(radiusScale, scale[i]);
  s.radius = radius * radiusScale;
  // Height includes both caps: height 2 with radius 0.5 leaves 0.5 either side of the centre. A
  // height below the diameter collapses the segment to a point, leaving a sphere.
  float half = std::max(height * scale[axis] * 0.5f - s.radius, 0.0f);
  Vec3 localAxis{0, 0, 0};
  localAxis[axis] = 1;
  Vec3 c = transform().transformPoint(center);
  Vec3 worldAxis = transform().rotation() * localAxis;
  s.center = c;
  s.a = c - worldAxis * half;
  s.b = c + worldAxis * half;
  Vec3 lo = glm::min(s.a, s.b) - Vec3{s.radius}, hi = glm::max(s.a, s.b) + Vec3{s.radius};
  s.bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  return s;
}

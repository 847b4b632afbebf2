/*
 * Gathers forces and torques as accelerations until the next fixed step turns them into movement;
 * impulses change the velocity at once. PhysicsWorld integrates a body only while it is
 * registered, from onEnable to onDisable.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"
#include "engine/scene.h"

// A force of 10 on mass 2 is stored as 5 and adds 0.1 to the velocity in a 0.02 s step.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  float m = mass > 0 ? mass : 1;
  switch (mode) {
    case ForceMode::force: force_ += force / m; break;
    case ForceMode::acceleration: force_ += force; break;
    case ForceMode::impulse: velocity += force / m; break;
    case ForceMode::velocityChange: velocity += force; break;
  }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  // Inertia of a unit solid: torque over mass.
  float m = mass > 0 ? mass : 1;
  switch (mode) {
    case ForceMode::force: torque_ += torque / m; break;
    case ForceMode::acceleration: torque_ += torque; break;
    case ForceMode::impulse: angularVelocity += torque / m; break;
    case ForceMode::velocityChange: angularVelocity += torque; break;
  }
}

void Rigidbody::integrate(float dt, Vec3 gravity) {
  if (isKinematic) {
    force_ = torque_ = {0, 0, 0};
    return;
  }
  velocity += (force_ + (useGravity ? gravity : Vec3{0, 0, 0})) * dt;
  angularVelocity += torque_ * dt;
  // Each force acts for one step, even when a frame makes several.
  force_ = torque_ = {0, 0, 0};
  // This factor stays above 0 however large the drag, so drag cannot reverse the motion.
  velocity *= 1.0f / (1.0f + drag * dt);
  angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
  Transform& t = transform();
  t.setPosition(t.position() + velocity * dt);
  float speed = math::magnitude(angularVelocity);
  if (speed > 1e-6f) t.setRotation(glm::angleAxis(speed * dt, angularVelocity / speed) * t.rotation());
}

void Rigidbody::onEnable() { scene().service<PhysicsWorld>().add(this); }
void Rigidbody::onDisable() { scene().service<PhysicsWorld>().remove(this); }

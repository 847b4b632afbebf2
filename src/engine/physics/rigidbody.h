#pragma once
// A body moved by the physics: gravity, drag, forces and impulses, integrated in fixed steps of 0.02 s of game
// time. A kinematic body is moved by its transform only, but still lets its colliders report triggers.
#include "engine/component.h"
#include "engine/math.h"

enum class ForceMode { force, acceleration, impulse, velocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1;
  float drag = 0;           // fraction of velocity lost per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // radians per second about each world axis

  void addForce(Vec3 force, ForceMode mode = ForceMode::force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::force);
  // Advances the body by one physics step (engine only).
  void integrate(float dt, Vec3 gravity);

  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 force_{0, 0, 0};   // accumulated until the next step, as acceleration
  Vec3 torque_{0, 0, 0};
};

#pragma once
// Collision volumes: spheres, boxes and capsules in the object's local space (its scale counts). A trigger
// collider reports other colliders entering and leaving it; a solid one is hit by ray casts and triggers.
#include "engine/component.h"
#include "engine/math.h"

class Rigidbody;

// Physics layers with fixed numbers.
namespace layers {
inline constexpr int obstacles = 13;  // obstacles that destroy an airplane
inline constexpr int triggers = 14;   // airplane triggers and drop points
}  // namespace layers

using LayerMask = uint32_t;
inline constexpr LayerMask allLayers = 0xffffffffu;
inline constexpr LayerMask layerBit(int layer) { return 1u << layer; }

// A collider's volume in world space.
struct WorldShape {
  enum class Kind { sphere, capsule, box } kind = Kind::sphere;
  Vec3 center{0, 0, 0};     // sphere and box centre
  Vec3 a{0, 0, 0}, b{0, 0, 0};  // capsule segment ends
  float radius = 0;         // sphere and capsule
  Vec3 axes[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes (unit)
  Vec3 halfExtents{0, 0, 0};                    // box half size along its axes
  Bounds bounds;
};

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};

  virtual WorldShape worldShape() const = 0;
  // The rigid body this collider moves with: on its object or a parent.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  WorldShape worldShape() const override;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  WorldShape worldShape() const override;
};

// A cylinder with half-sphere ends along a local axis (0 = X, 1 = Y, 2 = Z); `height` includes the ends.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  WorldShape worldShape() const override;
};

#pragma once
// The physics of one scene: moves rigid bodies, reports trigger contacts and answers ray casts.
// A trigger contact needs a trigger collider, another collider, and a rigid body on at least one of the two.
// Enter and exit go to the components of both objects; a destroyed or disabled collider drops its contacts silently.
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/scene.h"

class Rigidbody;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Collider* collider = nullptr;  // valid until the end of the frame
};

class PhysicsWorld : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
  Vec3 gravity{0, -9.81f, 0};
  static constexpr float fixedStep = 0.02f;

  // The nearest hit within maxDistance on the layers of `mask`; triggers count only when asked.
  bool raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit& hit) const;
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) const;
  // Colliders overlapping a sphere.
  std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) const;

  // One frame of `deltaTime` scaled seconds: fixed steps for the bodies, then the trigger contacts.
  void step(float deltaTime);

  void add(Collider* c);
  void remove(Collider* c);
  void add(Rigidbody* b);
  void remove(Rigidbody* b);
  const std::vector<Collider*>& colliders() const { return colliders_; }

  static bool overlaps(const WorldShape& a, const WorldShape& b);
  static bool raycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit);

 private:
  void updateContacts();

  using Contact = std::pair<Ref<Collider>, Ref<Collider>>;
  struct ContactCandidate {
    Collider* collider;
    WorldShape shape;
    Rigidbody* body;
    float minX, maxX;
  };

  Scene& scene_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Contact> contacts_;  // trigger pairs inside each other
  // Kept from frame to frame so the contact check allocates nothing; all but byMinX_ are refilled each time.
  std::vector<ContactCandidate> candidates_;
  std::vector<uint32_t> byMinX_;  // candidates in order along x; last frame's order when the colliders are the same
  bool collidersChanged_ = true;
  std::vector<std::pair<uint32_t, uint32_t>> found_;
  std::vector<Contact> previousContacts_, currentContacts_;
  float accumulator_ = 0;
};

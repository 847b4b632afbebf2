/*
 * Builds rays, also from a screen point through the main camera, and asks the scene's PhysicsWorld
 * for the nearest collider or a plane for the crossing point. The distance limit and layers affect
 * only colliders.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene.h"

Raycast::Raycast(Vec3 origin_, Vec3 direction_, float maxDistance_)
    : origin(origin_), direction(direction_), maxDistance(maxDistance_) {}

Raycast::Raycast(const Ray& ray) : origin(ray.origin), direction(ray.direction) {}

Raycast::Raycast(const Ray& ray, LayerMask mask) : origin(ray.origin), direction(ray.direction), layerMask(mask) {}

std::optional<Raycast> Raycast::screenRaycast(Scene& scene, Vec2 screenPoint) {
  Camera* camera = Camera::main(scene);
  if (!camera) return std::nullopt;
  return Raycast(camera->screenPointToRay(screenPoint));
}

std::optional<Raycast> Raycast::screenRaycast(Scene& scene, Vec2 screenPoint, LayerMask mask) {
  std::optional<Raycast> ray = screenRaycast(scene, screenPoint);
  if (ray) ray->layerMask = mask;
  return ray;
}

std::optional<Raycast::Hit> Raycast::hit(Scene& scene) const {
  // Physics measures in lengths of the direction, so it is normalised first: (0, 0, 10) with
  // maxDistance 5 reaches 5 units, not 50.
  Vec3 unit = math::normalized(direction);
  if (unit == Vec3{0, 0, 0}) return std::nullopt;
  RaycastHit found;
  if (!scene.service<PhysicsWorld>().raycast(Ray{origin, unit}, maxDistance, layerMask, hitTriggers, found))
    return std::nullopt;
  return Hit{found.point, Ref<Collider>(found.collider)};
}

std::optional<Vec3> Raycast::planeHit(const Plane& plane) const {
  float enter = 0;
  plane.raycast(Ray{origin, direction}, enter);  // the distance is set for a plane behind the origin too
  if (math::approximately(enter, 0)) return std::nullopt;
  // enter counts in lengths of direction: from height 10 along (0, -2, 0), ground at 0 gives 5.
  return origin + direction * enter;
}

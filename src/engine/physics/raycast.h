#pragma once
// A ray with its hit queries, as the camera, route drawing and scene picking use it. World units; the direction
// need not be normalised for planeHit, but hit() casts along its normalised form.
#include <limits>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/collider.h"

class Scene;

struct Raycast {
  struct Hit {
    Vec3 point{0, 0, 0};
    Ref<Collider> collider;
  };

  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask layerMask = allLayers;
  bool hitTriggers = false;

  Raycast() = default;
  // Every layer, no triggers.
  Raycast(Vec3 origin, Vec3 direction, float maxDistance);
  explicit Raycast(const Ray& ray);
  Raycast(const Ray& ray, LayerMask layerMask);

  // The ray from the scene's main camera through a screen point (pixels, origin bottom-left); none without a camera.
  static std::optional<Raycast> screenRaycast(Scene& scene, Vec2 screenPoint);
  static std::optional<Raycast> screenRaycast(Scene& scene, Vec2 screenPoint, LayerMask layerMask);

  // The nearest collider of the scene's physics on the ray, or none.
  std::optional<Hit> hit(Scene& scene) const;
  // Where the ray's line meets the plane, also behind the origin; none when parallel or starting on it.
  std::optional<Vec3> planeHit(const Plane& plane) const;
};

#pragma once
// The registry of one level: its player and freight airplanes, airports, static obstacles, snap points, pauseable
// components and moving obstacles. It answers the geometric questions of route drawing and flight. Obstacles are
// circles in the ground plane (world units): static ones are authored position-and-radius pairs, moving ones are
// capsule colliders read as circles.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "play/pauseable.h"

class Airplane;
class Airport;
class CapsuleCollider;
class PassengerColor;
class SnapTo;
struct GridPoint;

class GameplayObjects : public Component {
 public:
  struct StaticCollider {
    Vec3 position{0, 0, 0};  // world
    float radius = 1;
  };

  const PassengerColor* uncontrollableColor = nullptr;  // colour of freight airplanes; only its absence is logged
  bool visualizeStaticColliders = false;               // authoring aid
  std::vector<Ref<Airplane>> airplanes;                // the player's
  std::vector<Ref<Airplane>> freightAirplanes;
  std::vector<Ref<Airport>> airports;
  std::vector<StaticCollider> staticColliders;
  std::vector<PauseableRef> pauseables;
  std::vector<Ref<SnapTo>> snapObjects;
  std::vector<Ref<CapsuleCollider>> dynamicColliders;  // filled at run time by DynamicCollider

  const std::vector<Ref<Airplane>>& allAirplanes() const { return airplanes; }
  const std::vector<Ref<Airplane>>& allFreightAirplanes() const { return freightAirplanes; }
  const std::vector<Ref<Airport>>& allAirports() const { return airports; }

  void addDynamicCollider(CapsuleCollider& collider);

  // The entry whose object is nearest to `to` (3-D distance), the first of equal ones; none with distance 0 when empty.
  Airplane* nearestAirplane(Vec3 to, float& distance) const;
  Airplane* nearestFreightAirplane(Vec3 to, float& distance) const;
  Airport* nearestAirport(Vec3 to, float& distance) const;
  SnapTo* nearestSnapObject(Vec3 to, float& distance) const;

  // Inside when the ground distance is below the sum of the radii (the boundary is outside).
  bool pointIsInsideStaticCollider(Vec3 point, float radius, bool debugBreak = false) const;
  bool pointIsInsideDynamicCollider(Vec3 point, float radius) const;
  bool pointIsInsideCollider(Vec3 point, float radius, bool debugBreak = false) const;
  bool lineSegmentIsInsideStaticCollider(Vec3 from, Vec3 to, float radius) const;
  // Pushes a point out through at most three static circles in a chain; when it would still end inside an
  // obstacle the point comes back unchanged with `hasCollision` set.
  Vec3 tryToPushPointOutOfCollider(Vec3 point, float radius, bool& hasCollision, int count = 0) const;

  // Every airport holding this airplane undocks it.
  void undockAirplane(Airplane& airplane);
  // The first airport standing on the grid point, or none.
  Airport* airportAtPoint(GridPoint gridPoint) const;
  // Tells every pauseable, in order.
  void setPaused(bool paused);

  void onStart() override;
};

/*
 * Answers nearest-object and obstacle questions by scanning the level's lists in order, and passes
 * undocking and pausing on to the objects concerned. Obstacle queries drop the height of the point
 * or segment, so an obstacle blocks at every altitude. Static circles are plain values, while the
 * other lists hold references that can come up empty, which the loops check before use.
 */
#include "level/gameplay_objects.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "routes/grid_point.h"
#include "routes/snap_to.h"

namespace {
template <class T>
T* closest(const std::vector<Ref<T>>& entries, Vec3 to, float& distance) {
  T* best = nullptr;
  // With no live entry the distance stays 0, so callers must test the returned pointer, not the
  // distance.
  distance = 0;
  for (const Ref<T>& entry : entries) {
    T* t = entry.get();
    if (!t) continue;
    float d = math::distance(t->transform().position(), to);
    // The first live entry is taken whatever its distance; the strict comparison then keeps the
    // earlier of two equal ones.
    if (!best || d < distance) {
      best = t;
      distance = d;
    }
  }
  return best;
}

Vec3 flat(Vec3 p) { return {p.x, 0, p.z}; }

// Distance from a point to the infinite line through `from` and `to`.
float distanceToLine(Vec3 point, Vec3 from, Vec3 to) {
  // The direction's sign cancels out. For the point (1, 0, 3) and a line from (0, 0, 0) to (4, 0,
  // 0), u is (-1, 0, 0) and s is -1, so the foot is (1, 0, 0) and the distance 3.
  Vec3 u = math::normalized(from - to);
  float s = glm::dot(point - from, u);
  return math::distance(point, from + u * s);
}
}  // namespace

void GameplayObjects::addDynamicCollider(CapsuleCollider& collider) { dynamicColliders.emplace_back(&collider); }

Airplane* GameplayObjects::nearestAirplane(Vec3 to, float& distance) const { return closest(airplanes, to, distance); }
Airplane* GameplayObjects::nearestFreightAirplane(Vec3 to, float& distance) const {
  return closest(freightAirplanes, to, distance);
}
Airport* GameplayObjects::nearestAirport(Vec3 to, float& distance) const { return closest(airports, to, distance); }
SnapTo* GameplayObjects::nearestSnapObject(Vec3 to, float& distance) const { return closest(snapObjects, to, distance); }

bool GameplayObjects::pointIsInsideStaticCollider(Vec3 point, float radius, bool) const {
  // Only the point is flattened; a circle's position enters as authored, so it has to lie at
  // height 0 for a true ground distance.
  Vec3 ground = flat(point);
  for (const StaticCollider& c : staticColliders)
    if (math::distance(c.position, ground) < c.radius + radius) return true;
  return false;
}

bool GameplayObjects::pointIsInsideDynamicCollider(Vec3 point, float radius) const {
  Vec3 ground = flat(point);
  for (const Ref<CapsuleCollider>& ref : dynamicColliders) {
    CapsuleCollider* capsule = ref.get();
    if (!capsule || !capsule->isActiveAndEnabled()) continue;
    const Transform& t = capsule->transform();
    // Transformed before flattening, so an off-centre capsule follows its object's rotation and
    // scale.
    Vec3 centre = flat(t.transformPoint(capsule->center));
    // The radius along the local forward axis, so the object's scale counts.
    float worldRadius = math::magnitude(t.transformVector(Vec3{0, 0, capsule->radius}));
    if (math::distance(centre, ground) < worldRadius + radius) return true;
  }
  return false;
}

bool GameplayObjects::pointIsInsideCollider(Vec3 point, float radius, bool debugBreak) const {
  return pointIsInsideStaticCollider(point, radius, debugBreak) || pointIsInsideDynamicCollider(point, radius);
}

bool GameplayObjects::lineSegmentIsInsideStaticCollider(Vec3 from, Vec3 to, float radius) const {
  Vec3 a = flat(from), b = flat(to);
  float length = math::distance(a, b);
  Vec3 middle = (a + b) * 0.5f;
  for (const StaticCollider& c : staticColliders) {
    // The line test below knows no ends, so this bound drops circles far past them. For a segment
    // from x 0 to 4, radius 0.5 and a circle of radius 1, the reach is 2 + 0.5 + 1 = 3.5 from x 2;
    // a circle at x 6 lies on the line but is skipped. Touching counts as inside here, unlike in
    // the point tests.
    if (math::distance(c.position, middle) > length / 2 + radius + c.radius) continue;
    if (distanceToLine(c.position, a, b) <= c.radius + radius) return true;
  }
  return false;
}

Vec3 GameplayObjects::tryToPushPointOutOfCollider(Vec3 point, float radius, bool& hasCollision, int count) const {
  const StaticCollider* hit = nullptr;
  Vec3 ground = flat(point);
  for (const StaticCollider& c : staticColliders)
    if (math::distance(c.position, ground) < c.radius + radius) {
      hit = &c;
      break;
    }
  if (!hit) {
    hasCollision = false;
    return point;
  }
  Vec3 away = math::normalized(Vec3{point.x - hit->position.x, 0 - hit->position.y, point.z - hit->position.z});
  // The extra 0.5 clears the boundary. From a circle of radius 1 at the origin, a point at x 0.5
  // with radius 0.5 moves to x 2.
  Vec3 pushed = hit->position + away * (hit->radius + radius + 0.5f);
  // Counts 0 and 1 recurse, and count 2 makes the last push. A failure further in makes each level
  // return its own input, so the outermost caller gets its original point back.
  if (count < 2) {
    bool innerCollision = false;
    Vec3 inner = tryToPushPointOutOfCollider(pushed, radius, innerCollision, count + 1);
    hasCollision = innerCollision;
    return innerCollision ? point : inner;
  }
  // Moving obstacles are consulted only here, after the third push; earlier levels look at static
  // circles alone.
  hasCollision = pointIsInsideCollider(pushed, radius);
  return hasCollision ? point : pushed;
}

void GameplayObjects::undockAirplane(Airplane& airplane) {
  for (const Ref<Airport>& ref : airports)
    if (Airport* airport = ref.get(); airport && airport->dockedPlane() == &airplane) airport->undockAirplane();
}

Airport* GameplayObjects::airportAtPoint(GridPoint gridPoint) const {
  for (const Ref<Airport>& ref : airports)
    if (Airport* airport = ref.get(); airport && GridPoint(airport->transform().position()) == gridPoint) return airport;
  return nullptr;
}

void GameplayObjects::setPaused(bool paused) {
  // Iterating over a copy keeps the loop valid if a component changes the list while it is being
  // paused.
  std::vector<PauseableRef> snapshot = pauseables;
  for (const PauseableRef& entry : snapshot)
    if (Pauseable* p = entry.get()) p->setPaused(paused);
}

void GameplayObjects::onStart() {
  // Empty entries are only reported: the level goes on, and the loops above skip them.
  auto hasEmpty = [](const auto& list) {
    for (const auto& entry : list)
      if (!entry) return true;
    return false;
  };
  if (hasEmpty(airplanes))
    Log::error("GameplayObjects has an empty entry in airplanes: refill the lists of the level", &object());
  if (hasEmpty(airports))
    Log::error("GameplayObjects has an empty entry in airports: refill the lists of the level", &object());
  if (hasEmpty(pauseables))
    Log::error("GameplayObjects has an empty entry in pauseables: refill the lists of the level", &object());
  if (!uncontrollableColor) Log::error("uncontrollableColor not set", &object());
}

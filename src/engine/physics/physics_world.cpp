/*
 * Moves the registered bodies in fixed steps, finds which colliders touch, and tests rays and
 * spheres against them. Shapes are computed afresh from the colliders for each query, so nothing
 * has to be reported when an object moves. step() integrates the bodies and then runs the contact
 * check, which sweeps along x, tests the remaining pairs with overlaps() and compares the result
 * with the previous check to call the enter and exit hooks. Those hooks may change the colliders
 * and contacts_, so they run last.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/rigidbody.h"

namespace {

// Projects p on the line and clamps to the ends. With a = (0, 0, 0), b = (4, 0, 0) and p = (6, 3,
// 0), t is 24 / 16 = 1.5, clamped to 1, which gives b.
Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 < 1e-12f) return a;
  float t = math::clamp01(glm::dot(p - a, ab) / len2);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (closest points of two segments, clamped).
float segmentSegmentDistance2(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  // A segment no longer than a millionth of a unit counts as a point, since a and e are divisors
  // below.
  if (a <= 1e-12f && e <= 1e-12f) return glm::dot(r, r);
  if (a <= 1e-12f) {
    s = 0;
    t = math::clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e <= 1e-12f) {
      t = 0;
      s = math::clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make denom zero and no s is better than another on their lines, so s
      // starts at 0.
      s = denom != 0 ? math::clamp01((b * f - c * e) / denom) : 0;
      t = (b * s + f) / e;
      // When t leaves its segment it is fixed at that end and s is solved again for it; clamping t
      // alone would keep an s that belongs to a point outside the segment.
      if (t < 0) {
        t = 0;
        s = math::clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = math::clamp01((b - c) / a);
      }
    }
  }
  Vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(diff, diff);
}

// Clamps p's coordinate along each box axis to the half size. A point inside comes back as itself,
// so its distance is 0 and a sphere wholly inside a box still overlaps it.
Vec3 closestOnBox(const WorldShape& box, Vec3 p) {
  Vec3 d = p - box.center, q = box.center;
  for (int i = 0; i < 3; ++i) {
    float dist = std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
    q += box.axes[i] * dist;
  }
  return q;
}

float boxPointDistance2(const WorldShape& box, Vec3 p) {
  Vec3 q = closestOnBox(box, p);
  return glm::dot(p - q, p - q);
}

// Distance from a segment to a box: convex along the segment, so a ternary search finds its minimum.
float boxSegmentDistance2(const WorldShape& box, Vec3 a, Vec3 b) {
  float lo = 0, hi = 1;
  // Each round keeps two thirds of the range, so 40 rounds narrow it to about a ten-millionth of
  // the segment.
  for (int i = 0; i < 40; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (boxPointDistance2(box, a + (b - a) * m1) < boxPointDistance2(box, a + (b - a) * m2))
      hi = m2;
    else
      lo = m1;
  }
  return boxPointDistance2(box, a + (b - a) * ((lo + hi) / 2));
}

// Separating axis test: the boxes are apart when their projections leave a gap on one of 15 axes,
// the three face directions of each and the nine cross products of their edges.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  Vec3 t = b.center - a.center;
  auto separated = [&](Vec3 axis) {
    float len = math::magnitude(axis);
    // Parallel edges give a zero cross product, which has no direction to test; the face axes
    // cover that case.
    if (len < 1e-6f) return false;
    axis /= len;
    float ra = 0, rb = 0;
    // ra and rb are half the boxes' projected lengths. Two aligned unit cubes have 0.5 each, so
    // centres 1.2 apart leave a gap and centres 0.9 apart do not.
    for (int i = 0; i < 3; ++i) {
      ra += std::fabs(glm::dot(a.axes[i], axis)) * a.halfExtents[i];
      rb += std::fabs(glm::dot(b.axes[i], axis)) * b.halfExtents[i];
    }
    return std::fabs(glm::dot(t, axis)) > ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
  return true;
}

bool boundsOverlap(const Bounds& a, const Bounds& b) {
  Vec3 d = glm::abs(a.center - b.center), e = a.extents + b.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// Nearest positive distance of a ray to a sphere, or a negative number when it misses.
float raySphere(const Ray& ray, Vec3 c, float r) {
  Vec3 m = ray.origin - c;
  // The quadratic leaves out its leading factor, so the direction must have unit length. From 5
  // units in front of a sphere of radius 1, b = -5, cc = 24 and disc = 1, so t = 4.
  float b = glm::dot(m, ray.direction), cc = glm::dot(m, m) - r * r;
  // Outside the sphere and heading away from its centre.
  if (cc > 0 && b > 0) return -1;
  float disc = b * b - cc;
  if (disc < 0) return -1;
  float t = -b - std::sqrt(disc);
  return t < 0 ? 0 : t;  // inside: hit at the origin
}

// A capsule is two end spheres and the cylinder side between them; the nearest hit of the three
// counts.
float rayCapsule(const Ray& ray, Vec3 a, Vec3 b, float r) {
  float best = -1;
  auto take = [&](float t) {
    if (t >= 0 && (best < 0 || t < best)) best = t;
  };
  take(raySphere(ray, a, r));
  take(raySphere(ray, b, r));
  Vec3 axis = b - a;
  float len = math::magnitude(axis);
  if (len > 1e-6f) {
    axis /= len;
    Vec3 m = ray.origin - a;
    // Without their parts along the axis, the ray and the cylinder become a line and a circle in
    // one plane.
    Vec3 dPerp = ray.direction - axis * glm::dot(ray.direction, axis);
    Vec3 mPerp = m - axis * glm::dot(m, axis);
    float qa = glm::dot(dPerp, dPerp), qb = 2 * glm::dot(dPerp, mPerp), qc = glm::dot(mPerp, mPerp) - r * r;
    // The origin is inside the endless cylinder, but inside the capsule's middle only when it also
    // lies between the segment ends.
    if (qc <= 0) {
      float along = glm::dot(m, axis);
      if (along >= 0 && along <= len) take(0);
    }
    float disc = qb * qb - 4 * qa * qc;
    // A ray parallel to the axis has qa near zero and can enter from outside only through an end
    // sphere.
    if (qa > 1e-12f && disc >= 0) {
      float t = (-qb - std::sqrt(disc)) / (2 * qa);
      float along = glm::dot(m + ray.direction * t, axis);
      if (t >= 0 && along >= 0 && along <= len) take(t);
    }
  }
  return best;
}

// The ray is inside the box where its stretches between the three pairs of faces overlap: from the
// latest entry, tMin, to the earliest exit, tMax. The latest entry also tells which face was hit.
float rayBox(const Ray& ray, const WorldShape& box, Vec3& normal) {
  Vec3 p = ray.origin - box.center;
  float tMin = -1e30f, tMax = 1e30f;
  int hitAxis = -1;
  float hitSign = 1;
  for (int i = 0; i < 3; ++i) {
    float e = glm::dot(box.axes[i], p), f = glm::dot(box.axes[i], ray.direction);
    if (std::fabs(f) > 1e-9f) {
      float t1 = (-e - box.halfExtents[i]) / f, t2 = (-e + box.halfExtents[i]) / f;
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tMin) {
        tMin = t1;
        hitAxis = i;
        hitSign = f > 0 ? -1.0f : 1.0f;  // entering through the face that looks back at the ray
      }
      tMax = std::min(tMax, t2);
      if (tMin > tMax) return -1;
    } else if (-e - box.halfExtents[i] > 0 || -e + box.halfExtents[i] < 0) {
      // Parallel to this pair of faces and outside them, the ray never gets between them.
      return -1;
    }
  }
  if (tMax < 0) return -1;
  if (tMin < 0) {  // starts inside
    normal = -ray.direction;
    return 0;
  }
  normal = hitAxis >= 0 ? box.axes[hitAxis] * hitSign : -ray.direction;
  return tMin;
}

}  // namespace

// Swapping puts the simpler shape first (sphere, capsule, box), so six cases cover all nine pairs,
// and a swapped pair is not swapped again. The bounds must enclose the shape, or real overlaps are
// rejected here.
bool PhysicsWorld::overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (!boundsOverlap(a.bounds, b.bounds)) return false;
  if (a.kind == K::box && b.kind != K::box) return overlaps(b, a);
  if (a.kind == K::capsule && b.kind == K::sphere) return overlaps(b, a);
  // Spheres and capsules are a point or segment thickened by a radius, so they meet when these
  // cores are within the summed radii.
  float r = a.radius + b.radius;
  switch (a.kind) {
    case K::sphere:
      if (b.kind == K::sphere) return glm::dot(a.center - b.center, a.center - b.center) <= r * r;
      if (b.kind == K::capsule) {
        Vec3 q = closestOnSegment(a.center, b.a, b.b);
        return glm::dot(a.center - q, a.center - q) <= r * r;
      }
      return boxPointDistance2(b, a.center) <= a.radius * a.radius;
    case K::capsule:
      if (b.kind == K::capsule) return segmentSegmentDistance2(a.a, a.b, b.a, b.b) <= r * r;
      return boxSegmentDistance2(b, a.a, a.b) <= a.radius * a.radius;
    case K::box: return boxesOverlap(a, b);
  }
  return false;
}

// The ray needs a unit direction, as t is compared with maxDistance. hit is written only on
// success, and its collider is left to the caller.
bool PhysicsWorld::raycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, RaycastHit& hit) {
  float t = -1;
  Vec3 normal{0, 1, 0};
  switch (shape.kind) {
    case WorldShape::Kind::sphere:
      t = raySphere(ray, shape.center, shape.radius);
      if (t >= 0) normal = math::normalized(ray.getPoint(t) - shape.center);
      break;
    case WorldShape::Kind::capsule:
      t = rayCapsule(ray, shape.a, shape.b, shape.radius);
      if (t >= 0) {
        Vec3 p = ray.getPoint(t);
        normal = math::normalized(p - closestOnSegment(p, shape.a, shape.b));
      }
      break;
    case WorldShape::Kind::box: t = rayBox(ray, shape, normal); break;
  }
  if (t < 0 || t > maxDistance) return false;
  hit.point = ray.getPoint(t);
  hit.normal = normal;
  hit.distance = t;
  return true;
}

// Tests each registered collider that passes the filters, so the cost grows with their number. At
// equal distances the one registered first wins; hit stays untouched when nothing is found.
bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers, RaycastHit& hit) const {
  bool found = false;
  for (Collider* c : colliders_) {
    if ((mask & layerBit(c->object().layer())) == 0 || (c->isTrigger && !hitTriggers)) continue;
    RaycastHit h;
    if (raycastShape(c->worldShape(), ray, maxDistance, h) && (!found || h.distance < hit.distance)) {
      h.collider = c;
      hit = h;
      found = true;
    }
  }
  return found;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 bool hitTriggers) const {
  std::vector<RaycastHit> hits;
  for (Collider* c : colliders_) {
    if ((mask & layerBit(c->object().layer())) == 0 || (c->isTrigger && !hitTriggers)) continue;
    RaycastHit h;
    if (raycastShape(c->worldShape(), ray, maxDistance, h)) {
      h.collider = c;
      hits.push_back(h);
    }
  }
  // Stable, so hits at equal distances stay in registration order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, bool hitTriggers) const {
  WorldShape probe;
  probe.center = center;
  probe.radius = radius;
  // overlaps() compares bounds first, so the probe needs them as well as its centre and radius.
  probe.bounds = {center, Vec3{radius}};
  std::vector<Collider*> out;
  for (Collider* c : colliders_) {
    if ((mask & layerBit(c->object().layer())) == 0 || (c->isTrigger && !hitTriggers)) continue;
    if (overlaps(probe, c->worldShape())) out.push_back(c);
  }
  return out;
}

void PhysicsWorld::add(Collider* c) {
  // A second entry would make each of the collider's contacts turn up twice.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  collidersChanged_ = true;
}

void PhysicsWorld::remove(Collider* c) {
  std::erase(colliders_, c);
  collidersChanged_ = true;
  // A collider added again while still inside another therefore gets a new enter.
  std::erase_if(contacts_, [c](const auto& pair) { return pair.first.get() == c || pair.second.get() == c; });
}

void PhysicsWorld::add(Rigidbody* b) {
  if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}

void PhysicsWorld::remove(Rigidbody* b) { std::erase(bodies_, b); }

// Time is saved up and spent in steps of 0.02 s: a frame of 0.05 s makes two steps and carries
// about 0.01 s over. Contacts are checked even when no step was due.
void PhysicsWorld::step(float deltaTime) {
  accumulator_ += deltaTime;
  // Bounded, so a long stall cannot freeze the frame.
  for (int steps = 0; accumulator_ >= fixedStep && steps < 10; ++steps) {
    accumulator_ -= fixedStep;
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->integrate(fixedStep, gravity);
  }
  // Time still owed after ten steps is dropped, or the next frames would have to work it off: a
  // stall of 1 s moves the bodies by 0.2 s.
  if (accumulator_ > fixedStep) accumulator_ = 0;
  updateContacts();
}

void PhysicsWorld::updateContacts() {
  std::vector<ContactCandidate>& entries = candidates_;
  entries.clear();
  for (Collider* c : colliders_) {
    // Built in place: a shape is a hundred bytes or so, and copying it was a good part of the check.
    ContactCandidate& entry = entries.emplace_back(c, c->worldShape(), c->attachedRigidbody(), 0.0f, 0.0f);
    float x = entry.shape.bounds.center.x, e = entry.shape.bounds.extents.x;
    float minX = x - e, maxX = x + e;
    if (!(minX <= maxX)) minX = maxX = std::numeric_limits<float>::infinity();  // NaN: sorts last, meets nothing
    entry.minX = minX;
    entry.maxX = maxX;
  }

  // Broad phase: sweep along x, so only colliders whose extents meet on that axis are tested. Pairs are then put in
  // the order of the colliders' registration (as an all-pairs loop finds them), so contacts are told in the same
  // order whatever the positions. Colliders move little from one frame to the next, so last frame's order is
  // nearly sorted already: an insertion sort puts it right in a pass or two.
  std::vector<uint32_t>& byMinX = byMinX_;
  // The kept indices are positions in colliders_. The flag is needed besides the size, which stays
  // equal when one collider leaves and another comes.
  if (collidersChanged_ || byMinX.size() != entries.size()) {
    byMinX.resize(entries.size());
    for (uint32_t i = 0; i < byMinX.size(); ++i) byMinX[i] = i;
    collidersChanged_ = false;
  }
  auto before = [&](uint32_t a, uint32_t b) {
    return entries[a].minX < entries[b].minX || (entries[a].minX == entries[b].minX && a < b);
  };
  for (size_t k = 1; k < byMinX.size(); ++k) {
    uint32_t moving = byMinX[k];
    size_t l = k;
    for (; l > 0 && before(moving, byMinX[l - 1]); --l) byMinX[l] = byMinX[l - 1];
    byMinX[l] = moving;
  }
  std::vector<std::pair<uint32_t, uint32_t>>& found = found_;
  found.clear();
  for (size_t k = 0; k < byMinX.size(); ++k) {
    const ContactCandidate& a = entries[byMinX[k]];
    // Sorted by minX, the first entry that starts beyond a.maxX ends the search. If a spans 0 to 2
    // and the next ones start at 1, 2 and 3, two are tested.
    for (size_t l = k + 1; l < byMinX.size() && entries[byMinX[l]].minX <= a.maxX; ++l) {
      const ContactCandidate& b = entries[byMinX[l]];
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      if (!a.body && !b.body) continue;
      if (a.body && a.body == b.body) continue;  // parts of one body
      // The lower index goes first whichever collider lies further left. contains() compares in
      // order, so two colliders passing each other would otherwise get a false exit and enter.
      if (overlaps(a.shape, b.shape)) found.emplace_back(std::min(byMinX[k], byMinX[l]), std::max(byMinX[k], byMinX[l]));
    }
  }
  std::sort(found.begin(), found.end());
  // Told from copies of their own: a hook that disables a collider takes its pairs out of contacts_ meanwhile.
  std::swap(previousContacts_, contacts_);
  std::vector<Contact>& now = currentContacts_;
  now.clear();
  for (auto [i, j] : found) now.emplace_back(entries[i].collider, entries[j].collider);
  // Stored before any hook runs, so a remove() from a hook changes the list that the next check
  // compares with.
  contacts_.assign(now.begin(), now.end());

  auto contains = [](const auto& list, const Contact& p) {
    for (const auto& q : list)
      if (q.first.id() == p.first.id() && q.second.id() == p.second.id()) return true;
    return false;
  };
  auto tell = [](Collider* self, Collider* other, bool enter) {
    // The components of the collider's object, then those of its body's object when that is another one.
    SceneObject* objects[2] = {&self->object(), nullptr};
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->object() != &self->object())
      objects[1] = &body->object();
    for (SceneObject* o : objects) {
      if (!o) continue;
      // A hook may destroy the other collider or change the component list, so both are looked at
      // again before each call.
      Ref<Collider> otherRef(other);
      for (size_t k = 0; k < o->components().size(); ++k) {
        Component* c = o->components()[k].get();
        if (!c->isActiveAndEnabled() || !otherRef) continue;
        if (enter)
          c->onTriggerEnter(*other);
        else
          c->onTriggerExit(*other);
      }
    }
  };

  const std::vector<Contact>& previous = previousContacts_;
  // Exits are told before enters.
  for (auto& p : previous) {
    if (contains(now, p)) continue;
    Collider* a = p.first.get();
    Collider* b = p.second.get();
    if (!a || !b) continue;
    tell(a, b, false);
    // The hooks just called may have destroyed either collider.
    if (p.first && p.second) tell(b, a, false);
  }
  for (auto& p : now) {
    if (contains(previous, p)) continue;
    Collider* a = p.first.get();
    Collider* b = p.second.get();
    // A hook called earlier in this check may have disabled or destroyed one of the two since the
    // pair was found.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    tell(a, b, true);
    if (p.first && p.second) tell(b, a, true);
  }
}

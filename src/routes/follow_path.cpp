/*
 * Flies an object over grid tiles by turning one number, the grid steps travelled, into a position
 * and heading. update() advances that number and place() picks the take-off, a turn or the landing
 * from it; when place() returns false the path is dropped and the listener told. place() itself
 * needs a current path of at least two points, which update() checks first.
 */
#include "routes/follow_path.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/transform.h"

void FollowPath::setCallback(Callback* callback) { callback_ = Ref<Component>(dynamic_cast<Component*>(callback)); }

void FollowPath::followPath(std::vector<GridPoint> path) {
  currentPath = std::move(path);
  progress = 0;
}

bool FollowPath::place(float s) {
  const std::vector<GridPoint>& path = *currentPath;
  int n = static_cast<int>(path.size());
  auto P = [&](int i) { return path[i].worldPoint(); };
  auto M = [&](int i) { return (P(i) + P(i + 1)) * 0.5f; };
  Transform& t = transform();
  if (s < 0.5f) {  // take-off
    float u = math::clamp01(2 * s);
    t.setPositionAndRotation(P(0) + (M(0) - P(0)) * u + math::up * (1 + 4 * u), math::lookRotation(P(1) - P(0)));
    return true;
  }
  int k = static_cast<int>(std::floor(s + 0.5f));  // halves round up
  // At s = 2.25, k is 2 and u is 0.75: three quarters through the turn at tile 2.
  float u = s - (k - 0.5f);
  if (k > n - 1) return false;
  if (k == n - 1) {  // landing
    float c = math::clamp01(u);
    t.setPositionAndRotation(M(n - 2) + (P(n - 1) - M(n - 2)) * c + math::up * (5 - 4 * c),
                             math::lookRotation(P(n - 1) - P(n - 2)));
    return true;
  }
  float c = math::clamp01(u);  // a turn at tile k
  // Interpolating twice gives a quadratic curve from one edge midpoint to the next, leaving each
  // along its edge, so successive turns join without a kink.
  Vec3 a = M(k - 1) + (P(k) - M(k - 1)) * c;
  Vec3 b = P(k) + (M(k) - P(k)) * c;
  Quat from = math::lookRotation(P(k) - P(k - 1)), to = math::lookRotation(P(k + 1) - P(k));
  t.setPositionAndRotation(a + (b - a) * c + math::up * 5.0f, math::lerpUnclamped(from, to, c));
  return true;
}

void FollowPath::update() {
  if (!currentPath) return;
  int n = static_cast<int>(currentPath->size());
  if (n < 2) {
    Log::error("Too few path points (" + std::to_string(n) + ")", &object());
    currentPath.reset();
    return;
  }
  progress += speed * engine().clock().deltaTime();
  if (place(progress)) return;
  progress = 0;
  // Cleared before the callback, so a listener can call followPath() from didEndPath() and keep
  // its new path.
  currentPath.reset();
  if (Callback* c = callback()) c->didEndPath(*this);
}

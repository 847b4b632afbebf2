/*
 * Moves an object along the straight stretch from marker pointIndex to the next, with
 * pointProgress holding the world units covered on it. The position is set even while paused, so
 * moving markers still carry the object.
 */
#include "routes/travel_between_points.h"

#include "engine/engine.h"
#include "engine/scene_object.h"

void TravelBetweenPoints::update() {
  int n = static_cast<int>(points.size());
  SceneObject* moving = movingObject.get();
  if (n == 0 || !moving) return;
  if (pointIndex < 0 || pointIndex >= n) pointIndex = 0;
  auto at = [&](int i) {
    SceneObject* p = points[i].get();
    return p ? p->transform().position() : moving->transform().position();
  };
  float d = math::distance(at(pointIndex), at((pointIndex + 1) % n));
  if (!paused) {
    pointProgress += speed * engine().clock().deltaTime();
    if (d < pointProgress) {
      // The surplus carries over: 10.3 on a stretch of 10 starts the next at 0.3.
      pointProgress -= d;
      pointIndex = (pointIndex + 1) % n;
      d = math::distance(at(pointIndex), at((pointIndex + 1) % n));
    }
  }
  float t = d > 0 ? math::clamp01(pointProgress / d) : 1.0f;
  moving->transform().setPosition(math::lerp(at(pointIndex), at((pointIndex + 1) % n), t));
}

#pragma once
// Loops an object through a ring of marker objects at `speed` world units a second, passing at most one marker a
// frame. Pausing holds it in place.
#include <vector>

#include "engine/component.h"
#include "play/pauseable.h"

class SceneObject;

class TravelBetweenPoints : public Component, public Pauseable {
 public:
  std::vector<Ref<SceneObject>> points;  // the ring, in order
  Ref<SceneObject> movingObject;
  float speed = 1;
  int pointIndex = 0;
  float pointProgress = 0;
  bool paused = false;

  void setPaused(bool paused) override { this->paused = paused; }
  void update() override;
};

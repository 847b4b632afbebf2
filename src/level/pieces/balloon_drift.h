#pragma once
// Drifts a balloon straight ahead at its own height, `speed` units a second, turning back where the camera's
// field ends, with a slow bob of its envelope (`bob`, a child). Stops while the level is paused.
#include "engine/component.h"
#include "play/pauseable.h"

class CameraMovement;
class SceneObject;

class BalloonDrift : public Component, public Pauseable {
 public:
  static constexpr float lookAhead = 3;  // it turns this far before the edge
  static constexpr float bobHeight = 0.35f;
  static constexpr float bobSeconds = 4;  // one bob up and down

  float speed = 2;
  Ref<CameraMovement> cameraMovement;
  Ref<SceneObject> bob;
  bool paused = false;

  void setPaused(bool paused) override { this->paused = paused; }
  void update() override;

 private:
  float time_ = 0;
};

#pragma once
// The underwater volcano: every `spawnInterval` seconds (the first in its first frame) it sends up a lava blob
// that grows and rises for five seconds, then drifts along the volcano's heading, boosted at first, wobbling,
// until it leaves the camera's field and is gone. A blob is an obstacle: an airplane that touches it crashes.
// The block "volcanoes":
//   [{"tile": [x, y] or "position": [x, z], "yaw": 90, "spawnInterval": 8, "moveSpeed": 1.5}]
#include <vector>

#include "engine/component.h"
#include "engine/template.h"
#include "level/level_kind.h"
#include "play/pauseable.h"

class AudioEffect;
class CameraMovement;
class SkinnedMeshRenderer;

// Turns its object about its own forward axis, 60 degrees a second of game time.
class LavaBlobRotation : public Component {
 public:
  void update() override;

 private:
  // The frame's turn, kept while the frames keep their length (as they do but for slow motion).
  bool hasTurn_ = false;
  float turnDegrees_ = 0;
  Quat turn_{1, 0, 0, 0};
};

class LavaBlob : public Component, public Pauseable {
 public:
  static constexpr float riseSeconds = 5;
  static constexpr float riseDepth = 3;  // units it rises while it grows
  static constexpr float boundsMargin = 10;
  Ref<SkinnedMeshRenderer> skinnedRenderer;
  float moveSpeed = 1.5f;
  Ref<LavaBlobRotation> rotation;
  Ref<AudioEffect> blobSound;
  bool removeOutsideOfCamera = true;
  Ref<CameraMovement> cameraMovement;
  float time = 0;
  float random = 0;
  bool paused = false;
  bool didInitialBoost = false;
  float speed = 0;
  float boostSpeed = 0;
  Vec3 spawnPos{0, 0, 0};

  void boost();
  void setPaused(bool paused) override;
  void onStart() override;
  void update() override;
};

class AquaVolcano : public Component, public Pauseable {
 public:
  Template prototype;  // a blob
  float spawnInterval = 8;
  std::vector<Ref<LavaBlob>> blobs;
  float counter = 0;
  bool paused = false;
  Ref<CameraMovement> cameraMovement;  // handed to each blob

  void setPaused(bool paused) override;
  void onStart() override;
  void update() override;
};

struct VolcanoEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float yaw = 0;
  float spawnInterval = 8;
  float moveSpeed = 1.5f;
};

LevelKind volcanoKind();

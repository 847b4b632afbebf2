#pragma once
// The tornado: it wanders a ring of tiles and throws every airplane it touches off its route. It holds the
// airplane above itself for two seconds of unpaused game time, then lets it fly straight on, 1 unit towards a
// random heading, with its route ended (vulnerable, with the distress icon). Lava blobs it touches are held the
// same way and boosted on. The block "tornadoes":
//   [{"path": [[x, y], [x, y], …], "speed": 3}]      the tiles it passes in a loop (two or more), units a second
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "level/level_kind.h"
#include "play/pauseable.h"

class Airplane;
class AirplaneTrigger;
class AudioEffect;
class LavaBlob;
class PlanesManager;
class TravelBetweenPoints;

// Carries its object along with a tornado's body, 6 units above it, spinning. Degrees per frame.
class FollowTornado : public Component {
 public:
  static constexpr float height = 6;
  Ref<SceneObject> following;
  Vec3 velocity{0, 0, 0};
  Vec3 rotationDirection{0, 0, 0};

  void onEnable() override;
  void update() override;
};

class TornadoCollider : public Component, public Pauseable {
 public:
  static constexpr float holdSeconds = 2;
  Ref<AirplaneTrigger> trigger;
  Ref<PlanesManager> planesManager;
  Ref<TravelBetweenPoints> traveller;  // its movingObject is the tornado's body
  Ref<AudioEffect> sound;
  bool paused = false;

  void onTrigger();
  // An obstacle touched the tornado (its body's probe): a lava blob is held and boosted.
  void onColliderTrigger(SceneObject& other);
  void setPaused(bool paused) override { this->paused = paused; }
  bool isHolding(const Airplane& airplane) const;

  void onStart() override;

 private:
  Routine holdAirplane(Ref<Airplane> airplane);
  Routine holdBlob(Ref<LavaBlob> blob);
  // Waits until `seconds` of unpaused game time have passed, looked at the end of every frame.
  Routine hold(float seconds);
  FollowTornado& follow(SceneObject& object);
  std::vector<Ref<Airplane>> held_;
};

struct TornadoEntry : LevelPiece {
  std::vector<Vec3> path;  // ground points
  float speed = 3;
};

LevelKind tornadoKind();

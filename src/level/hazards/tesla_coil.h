#pragma once
// The Tesla coil: it waits `fireInterval` (+ `timeOffset` the first time), charges for its animation's duration,
// then fires a ring that grows over `growTime` seconds to `maxScale` units across. Every player airplane within
// `minDistanceToCircle` of the ring has its route ended. Its charge shows as a glow on the coil. The block
// "teslaCoils":
//   [{"tile": [x, y] or "position": [x, z], "fireIntervalMin": 30, "fireIntervalMax": 30, "timeOffset": 5,
//     "chargeTime": 2, "growTime": 10, "maxScale": 200, "minDistanceToCircle": 1}]
#include <optional>

#include "anim/animation_behaviour.h"
#include "engine/component.h"
#include "engine/curve.h"
#include "level/level_kind.h"
#include "play/pauseable.h"

class AudioEffect;
class PlanesManager;
class Renderer;

// The coil's charge: its glow brightens forwards and fades backwards (the discharge). Paused, a run holds.
class TeslaCoilAnimation : public AnimationBehaviour, public Pauseable {
 public:
  Ref<Renderer> renderer;  // its coil slot gets a private copy of the material
  Ref<AudioEffect> sound;  // the charge's hum
  Color colorFrom{0, 0, 0, 0}, colorTo{0.55f, 0.8f, 1, 1};
  AnimationCurve flashCurve = AnimationCurve::easeInOut();
  bool held = false;  // the level is paused

  void reset();
  void setPaused(bool paused) override;
  void update() override;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override { onAnimationProgress(playBack ? 0 : 1); }
};

class TeslaCoil : public Component, public Pauseable, public AnimationBehaviour::Callback {
 public:
  Ref<GameplayObjects> gameplayObjects;
  Ref<PlanesManager> airplanesManager;
  AnimationCurve easing = AnimationCurve::linear();
  Ref<TeslaCoilAnimation> animation;
  Ref<SceneObject> circle;  // the ring, scaled from the coil's foot
  Ref<AudioEffect> fireSound;
  float growTime = 10;
  float maxScale = 200;
  float minDistanceToCircle = 1;
  float fireIntervalMin = 30;
  float fireIntervalMax = 30;
  float timeOffset = 0;
  std::optional<float> fireTime;  // seconds since the ring was fired, while it grows
  float fireCountdown = 0;
  bool paused = false;
  float fireInterval = 30;

  void setPaused(bool paused) override { this->paused = paused; }
  void onStart() override;
  void update() override;
  void animationDone(AnimationBehaviour& animation) override;

 private:
  void applyRing(float progress);
  float drawInterval();
};

struct TeslaCoilEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float fireIntervalMin = 30, fireIntervalMax = 30, timeOffset = 0, chargeTime = 2, growTime = 10, maxScale = 200;
  float minDistanceToCircle = 1;
};

LevelKind teslaCoilKind();

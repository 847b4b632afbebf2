#pragma once
// The storm cloud: every `triggerInterval` seconds (or `triggerIntervalRandomDelta` sooner) it darkens and
// shrinks, thunders, and flashes lightning once a run; for the quarter second of the flashes (15 frames of 1/60 s
// of game time, at any frame rate) its collider reaches down through route height, an obstacle that crashes
// airplanes. The block "stormClouds":
//   [{"tile": [x, y] or "position": [x, z], "height": 11, "triggerInterval": 10, "triggerIntervalRandomDelta": 3,
//     "duration": 4, "strikeRadius": 3}]
#include "anim/animation_behaviour.h"
#include "engine/curve.h"
#include "engine/routine.h"
#include "level/level_kind.h"
#include "play/pauseable.h"

class AudioEffect;
class Renderer;

class CloudColorShiftAnimation : public AnimationBehaviour, public Pauseable {
 public:
  Ref<Renderer> meshRenderer;
  AnimationCurve darknessCurve = AnimationCurve::easeInOut();
  AnimationCurve sizeCurve = AnimationCurve::constant(1);
  AnimationCurve returnCurve = AnimationCurve::easeInOut(0, 1, 1, 0);
  Ref<AudioEffect> sound;
  Ref<SceneObject> lyn1, lyn2, lyn3;  // the three bolts
  Ref<SceneObject> collider;
  float triggerInterval = 10;
  float triggerIntervalRandomDelta = 0;
  bool flashCamera = true;
  Vec3 initialSize{1, 1, 1};
  float timeCountdown = 0;
  bool didShowLightning = false;
  bool held = false;  // the level is paused

  void setPaused(bool paused) override { held = paused; }
  void onStart() override;
  void update() override;

 protected:
  void onAnimationBegin() override { didShowLightning = false; soundPlayed_ = false; }
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  float nextInterval();
  Routine holdFrames(int frames);
  Routine lightning();
  bool soundPlayed_ = false;
};

struct StormCloudEntry : LevelPiece {
  Vec3 position{0, 0, 0};
  float height = 11;
  float triggerInterval = 10, triggerIntervalRandomDelta = 0, duration = 4, strikeRadius = 3;
};

LevelKind stormCloudKind();

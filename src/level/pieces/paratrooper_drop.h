#pragma once
// A paratrooper a drop point dropped with a delivered passenger: it floats down (its authored `animation`),
// then a walking trooper carrying a cube of the passenger's colour takes its place and walks to `walkTarget`;
// there the whole drop is removed.
#include "anim/animation_behaviour.h"
#include "engine/component.h"
#include "engine/template.h"
#include "routes/walk_towards_point.h"

class AirportPassenger;
class SceneObject;

class ParatrooperDrop : public Component, public AnimationBehaviour::Callback, public WalkTowardsPoint::Callback {
 public:
  Ref<AnimationBehaviour> animation;    // the fall
  Template walkingTrooperPrefab;        // a WalkTowardsPoint with an AirportPassenger below it
  Ref<AirportPassenger> coloredPassenger;  // the cube it drops with
  Ref<SceneObject> walkTarget;

  // AnimationBehaviour::Callback
  void animationDone(AnimationBehaviour& animation) override;
  // WalkTowardsPoint::Callback
  void finishedWalking(WalkTowardsPoint& walking) override;

  void onStart() override;

 private:
  bool landed_ = false;
};

/*
 * Runs a drop in two stages chained by callbacks: the end of the fall spawns the walker, and the
 * end of its walk destroys this object together with the walker created beneath it. `landed_`
 * keeps a repeated report from spawning a second walker.
 */
#include "level/pieces/paratrooper_drop.h"

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "level/airport_passenger.h"

void ParatrooperDrop::onStart() {
  if (AnimationBehaviour* fall = animation.get()) fall->registerCallback(*this);
}

void ParatrooperDrop::animationDone(AnimationBehaviour& done) {
  if (&done != animation.get() || landed_) return;
  landed_ = true;
  SceneObject& walker =
      scene().instantiate(walkingTrooperPrefab, transform().position(), transform().rotation(), &transform());
  if (WalkTowardsPoint* walking = walker.getComponent<WalkTowardsPoint>()) {
    walking->target = walkTarget;
    walking->setCallback(this);
  }
  if (AirportPassenger* cube = walker.getComponentInChildren<AirportPassenger>())
    cube->setColor(coloredPassenger ? coloredPassenger->color : nullptr);
}

void ParatrooperDrop::finishedWalking(WalkTowardsPoint&) { object().destroy(); }

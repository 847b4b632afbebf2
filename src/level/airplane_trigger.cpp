/*
 * Runs the cycle of firing and recovering. Both forms of trigger() lead to fire(), which refuses
 * while the object is inactive or unavailable; update() makes it available again once the delay
 * has passed since the last firing.
 */
#include "level/airplane_trigger.h"

#include "anim/animation_behaviour.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/level_effects.h"

bool AirplaneTrigger::trigger(Airplane& airplane) {
  triggeredAirplane = Ref<Airplane>(airplane);
  bool fired = fire();
  triggeredAirplane.reset();
  return fired;
}

bool AirplaneTrigger::trigger() { return fire(); }

bool AirplaneTrigger::fire() {
  if (!isActiveAndEnabled() || !available) return false;
  lastTrigger = engine().clock().time();
  triggerEvent.invoke();
  available = false;
  if (AnimationBehaviour* animation = triggerAnimation.get()) animation->beginAnimation();
  if (spawnOnTrigger) scene().instantiate(spawnOnTrigger, transform().position(), math::identity());
  showRenderers(false);
  // The second renderer marks a second place for the effect; disabling it just before does not
  // change its position.
  if (Renderer* second = hideRendererOnUnavailable2.get(); second && spawnOnTrigger)
    scene().instantiate(spawnOnTrigger, second->transform().position(), math::identity());
  LevelEffects::play(soundOnTrigger);
  if (flashCamera) LevelEffects::flashMainCamera(scene());
  return true;
}

void AirplaneTrigger::update() {
  // Paused time does not count towards the recovery.
  if (paused && lastTrigger > 0) lastTrigger += engine().clock().deltaTime();
  // Fired at 10 with a delay of 2, it recovers in the first update at 12 or later; one paused
  // second moves lastTrigger to 11 and the recovery to 13.
  if (!available && engine().clock().time() >= lastTrigger + triggerDelay) {
    available = true;
    showRenderers(true);
    if (AnimationBehaviour* animation = respawnAnimation.get()) animation->beginAnimation();
  }
}

void AirplaneTrigger::showRenderers(bool shown) {
  if (Renderer* r = hideRendererOnUnavailable.get()) r->setEnabled(shown);
  if (Renderer* r = hideRendererOnUnavailable2.get()) r->setEnabled(shown);
}

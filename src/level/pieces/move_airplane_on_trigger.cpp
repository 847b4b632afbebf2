/*
 * Carries an object from one portal end to its partner in a single coroutine, transport(), started
 * by onTrigger() for airplanes and by transferObject() for other objects. The coroutine belongs to
 * the end that was entered, but it also works the partner's swirl, glow and burst. It leaves the
 * traveller in the partner's `incomingAirplane`, so that the entry event at the exit is swallowed
 * instead of starting the trip back. Travellers and partner are held by Ref and tested again after
 * waits, because they may go while the coroutine sleeps.
 */
#include "level/pieces/move_airplane_on_trigger.h"

#include <algorithm>

#include "anim/audio_effect.h"
#include "anim/position_animation.h"
#include "anim/shader_keyword_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airplane_trigger.h"
#include "level/hazards/volcano.h"
#include "level/level_effects.h"
#include "level/planes_manager.h"
#include "routes/follow_free_path.h"

namespace {
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// The orb and its trail in the colour of what it carries.
void tint(SceneObject& orb, Color color) {
  // Only the first material slot is recoloured, and in place, so anything sharing that material
  // changes with it.
  for (MeshRenderer* ball : orb.getComponentsInChildren<MeshRenderer>())
    if (!ball->sharedMaterials.empty() && ball->sharedMaterials[0]) ball->sharedMaterials[0]->setColor(color);
  for (ParticleSystem* trail : orb.getComponentsInChildren<ParticleSystem>())
    trail->startColor = withAlpha(color, trail->startColor.a);
}
}  // namespace

void MoveAirplaneOnTrigger::onStart() {
  hideCurve();
  if (AirplaneTrigger* mouth = trigger.get()) mouth->triggerEvent.addListener([this] { onTrigger(); }, this);
  if (ParticleSystem* sparkles = portalParticles.get()) {
    MoveAirplaneOnTrigger* partner = moveTo.get();
    Renderer* ring = partner ? partner->portalRenderer.get() : nullptr;
    if (ring && ring->sharedMaterials.size() > 1 && ring->sharedMaterials[1])
      sparkles->startColor = withAlpha(ring->sharedMaterials[1]->color(), sparkles->startColor.a);
  }
  if (!planesManager) planesManager = Ref<PlanesManager>(scene().findObjectOfType<PlanesManager>());
}

// The partner's ring is paused too, because a journey from this end makes it glow. The shrinking
// and growing steps wait on `paused` in frame() instead.
void MoveAirplaneOnTrigger::setPaused(bool pause) {
  paused = pause;
  if (PositionAnimation* orb = projectile.get()) orb->setPaused(pause);
  for (MoveAirplaneOnTrigger* end : {this, moveTo.get()})
    if (end)
      if (ShaderKeywordAnimation* glowing = end->portalRendererAnimation.get()) glowing->setPaused(pause);
}

bool MoveAirplaneOnTrigger::isUnderway(const SceneObject& object) const {
  return std::any_of(triggeredObjects.begin(), triggeredObjects.end(),
                     [&](const Ref<SceneObject>& o) { return o.get() == &object; });
}

void MoveAirplaneOnTrigger::onTrigger() {
  AirplaneTrigger* mouth = trigger.get();
  Airplane* airplane = mouth ? mouth->triggeredAirplane.get() : nullptr;
  if (!airplane) return;
  SceneObject& object = airplane->object();
  // The mark is cleared by the first entry it swallows, so the same airplane can go in here again
  // later.
  if (incomingAirplane.get() == &object) {
    incomingAirplane.reset();  // it has just come out here
    return;
  }
  // A second event during the trip would start another coroutine working on the same scale and
  // position.
  if (isUnderway(object)) return;
  startRoutine(transport(Ref<SceneObject>(object), Ref<Airplane>(*airplane)));
}

void MoveAirplaneOnTrigger::transferObject(SceneObject& object) {
  if (incomingAirplane.get() == &object) {
    incomingAirplane.reset();
    return;
  }
  if (isUnderway(object)) return;
  // The empty airplane Ref makes transport() choose orange and leave out the route handling.
  startRoutine(transport(Ref<SceneObject>(object), {}));
}

Routine MoveAirplaneOnTrigger::frame() {
  // The wait comes before the test, so a step takes at least one frame even when nothing is
  // paused.
  do co_await endOfFrame();
  while (paused);
}

void MoveAirplaneOnTrigger::flash() {
  if (flashCamera) LevelEffects::flashMainCamera(scene());
}

void MoveAirplaneOnTrigger::playParticles() {
  if (ParticleSystem* burst = particles.get()) burst->play();
}

void MoveAirplaneOnTrigger::showCurve(Color color) {
  Renderer* curve = curveRenderer.get();
  if (!curve || curve->sharedMaterials.empty() || !curve->sharedMaterials[0]) return;
  auto own = curve->sharedMaterials[0]->clone();  // the partner's swirl keeps its colour
  own->setColor(color);
  curve->sharedMaterials[0] = own;
  curve->setEnabled(true);
}

void MoveAirplaneOnTrigger::hideCurve() {
  if (Renderer* curve = curveRenderer.get()) curve->setEnabled(false);
}

Routine MoveAirplaneOnTrigger::glow(Color color) {
  ShaderKeywordAnimation* glowing = portalRendererAnimation.get();
  if (!glowing) co_return;
  // Each end takes half of its own delay, 0.5 s for a delay of 1. Without an animation the
  // coroutine returns at once and the journey goes on without this wait.
  glowing->duration = delay * 0.5f;
  glowing->colorFromValue = withAlpha(color, glowing->colorFromValue.a);
  glowing->colorToValue = withAlpha(color, glowing->colorToValue.a);
  glowing->resetAnimation(false);
  co_await glowing->animationRoutine();
}

void MoveAirplaneOnTrigger::endGlow() {
  if (ShaderKeywordAnimation* glowing = portalRendererAnimation.get()) glowing->invokeProgress(true, 1, false);
}

Routine MoveAirplaneOnTrigger::transport(Ref<SceneObject> traveller, Ref<Airplane> airplane) {
  // Taken once, so a change of `moveTo` during the trip does not redirect it. The parameters are
  // Refs passed by value because they have to outlive the caller across the waits.
  Ref<MoveAirplaneOnTrigger> partnerRef = moveTo;
  if (!traveller || !partnerRef) co_return;
  const bool isAirplane = static_cast<bool>(airplane);
  const Color color = isAirplane ? blueColor : orangeColor;
  // The exit uses only the partner's x and z: what goes in at height 5 comes out at height 5.
  const float height = traveller->transform().position().y;
  const Vec3 ownScale = traveller->transform().localScale();  // grown back to this, not to 1
  triggeredObjects.push_back(traveller);
  Log::info("Portal: " + traveller->name() + " from " + object().name() + " to " + partnerRef->object().name());

  if (minimizeBeforeTransporting)
    for (int k = 0; k < shrinkFrames && traveller; ++k) {
      // `k` runs from 0 to 14, so the scale falls from full size to 1/15 and never reaches zero
      // before the object is hidden.
      traveller->transform().setLocalScale(ownScale * (1 - static_cast<float>(k) / shrinkFrames));
      co_await frame();
    }
  if (!traveller) co_return;
  flash();
  playParticles();
  showCurve(color);
  LevelEffects::play(inSound);
  traveller->setActive(false);
  co_await glow(color);

  endGlow();
  hideCurve();
  if (PositionAnimation* orb = projectile.get(); orb && partnerRef) {
    Vec3 from = transform().position() + math::up * projectileHeight;
    Vec3 to = partnerRef->transform().position() + math::up * projectileHeight;
    orb->object().setActive(true);
    tint(orb->object(), color);
    orb->transform().setPositionAndRotation(from, math::lookRotation(to - from));
    orb->space = PositionAnimation::Space::world;
    orb->fromPosition = from;
    orb->toPosition = to;
    orb->resetAnimation(false);
    co_await orb->animationRoutine();
    // Fetched again through the Ref, as the orb may have gone during the flight and `orb` would
    // then dangle.
    if (PositionAnimation* still = projectile.get()) still->object().setActive(false);
  }

  LevelEffects::play(outSound);
  if (partnerRef) {
    partnerRef->showCurve(color);
    co_await partnerRef->glow(color);
  }
  MoveAirplaneOnTrigger* partner = partnerRef.get();
  if (!traveller || !partner) co_return;  // gone on the way, with the level
  partner->endGlow();
  traveller->setActive(true);
  partner->hideCurve();
  partner->flash();
  partner->playParticles();
  // Set before the move below puts the traveller into the partner's mouth, whose entry event would
  // otherwise send it back.
  partner->incomingAirplane = traveller;
  // Out of the partner's mouth on the side it looks away from, where things do not go in.
  const Transform& exit = partner->transform();
  Vec3 outward = -exit.forward();
  Vec3 at{exit.position().x, height, exit.position().z};
  traveller->transform().setPositionAndRotation(at, math::lookRotation(outward));
  if (Airplane* flyer = airplane.get()) {
    if (FollowFreePath* follower = flyer->followFreePath.get()) {
      // Two points one unit apart only give a heading; continueAfterEnd keeps the airplane flying
      // straight past the second.
      follower->setPath(std::vector<Vec3>{at, at + outward}, FollowFreePath::Mode::continueAfterEnd);
      follower->currentForwardPoint = outward;  // no turn from the heading it went in with
      follower->forwardPointVelocity = {0, 0, 0};
    }
    // endRoute() returns early for a path that has ended, so the new path is set first.
    if (PlanesManager* planes = planesManager.get()) planes->endRoute(*flyer);
    // From now on PlanesManager::updatedPosition() crashes the airplane if it leaves the field,
    // even if the player never steered it.
    flyer->hasBeenPlayerControlled = true;
  } else if (LavaBlob* blob = traveller->getComponent<LavaBlob>()) {
    blob->boost();
  }

  // `k` includes `shrinkFrames`, so the last step is 15/15 and restores the exact scale, with no
  // wait after it. The growth runs even when the shrinking was switched off.
  for (int k = 0; k <= shrinkFrames && traveller; ++k) {
    traveller->transform().setLocalScale(ownScale * (static_cast<float>(k) / shrinkFrames));
    if (k < shrinkFrames) co_await frame();
  }
  // Entries whose object has gone are cleared out along with this traveller.
  std::erase_if(triggeredObjects, [&](const Ref<SceneObject>& o) { return !o || o == traveller; });
}

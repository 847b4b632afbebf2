/*
 * Switches a medal between two materials and starts the animations that go with each change.
 * play() and activateRoutine() both light the badge through setActivated and showGlow; the first
 * returns at once, while the second lasts as long as the flash.
 */
#include "level/submarine/submarine_boss_badge.h"

#include "anim/rotation_animation.h"
#include "anim/scale_animation.h"
#include "anim/shader_keyword_animation.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

void SubmarineBossBadge::setActivated(bool active) {
  if (MeshRenderer* renderer = badgeRenderer.get())
    renderer->setSharedMaterial(active ? colorMaterial : greyscaleMaterial);
}

// There is no separate flag: the material on the renderer is the state. It is compared by
// identity, so giving the renderer a copy of colorMaterial would make the badge read as grey.
bool SubmarineBossBadge::isActivated() const {
  MeshRenderer* renderer = badgeRenderer.get();
  return renderer && !renderer->sharedMaterials.empty() && renderer->sharedMaterials[0] == colorMaterial;
}

void SubmarineBossBadge::prepare() {
  if (ScaleAnimation* scale = scaleAnimation.get()) scale->invokeProgress(false, 0, false);
}

void SubmarineBossBadge::appear() {
  Log::info("Begin animation", &object());
  if (RotationAnimation* spin = rotationAnimation.get()) spin->beginAnimation();
}

void SubmarineBossBadge::play(bool unlocked) {
  if (ScaleAnimation* scale = scaleAnimation.get()) scale->beginAnimation();
  if (!unlocked) {
    setActivated(false);
    return;
  }
  setActivated(true);
  if (ShaderKeywordAnimation* flash = flashAnimation.get()) flash->beginAnimation();
  showGlow();
}

Routine SubmarineBossBadge::activateRoutine() {
  setActivated(true);
  showGlow();
  if (ShaderKeywordAnimation* flash = flashAnimation.get()) {
    // Resets the flash first, so that one played earlier runs again from its beginning. Without a
    // flash the routine ends at once.
    flash->resetAnimation(false);
    co_await flash->animationRoutine();
  }
}

void SubmarineBossBadge::dismiss() {
  if (ScaleAnimation* scale = scaleAnimation.get()) scale->beginAnimationBack();
}

void SubmarineBossBadge::showGlow() {
  ShaderKeywordAnimation* glow = glowAnimation.get();
  if (!glow) return;
  // The object is built inactive, so it has to be woken before its animation can run.
  glow->object().setActive(true);
  glow->beginAnimation();
}

/*
 * Turns an animation's progress into the alpha of a black material, setting the exact end values
 * when play begins and ends in either direction; stenciledCopy clones a material, leaving the
 * original's queue unchanged.
 */
#include "hq/hq_overlay_fade_animation.h"

#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

void HQOverlayFadeAnimation::setAlpha(float alpha) {
  Material* m = material.get();
  // Without a material of its own it takes the renderer's first; with neither, nothing happens.
  if (!m)
    if (Renderer* renderer = object().getComponent<Renderer>()) m = renderer->material(0);
  if (m) m->setColor(Color{0, 0, 0, alpha});
}

void HQOverlayFadeAnimation::onAnimationBegin() { setAlpha(isPlayBack() ? alphaTo : alphaFrom); }

void HQOverlayFadeAnimation::onAnimationProgress(float progress) {
  setAlpha(math::lerp(alphaFrom, alphaTo, math::clamp01(progress)));
}

void HQOverlayFadeAnimation::onAnimationDone() { setAlpha(isPlayBack() ? alphaFrom : alphaTo); }

std::shared_ptr<Material> stenciledCopy(const Material& material) {
  std::shared_ptr<Material> copy = material.clone();
  copy->renderQueue = static_cast<int>(RenderQueue::overlay);
  copy->name = material.name + " (stencilled)";
  return copy;
}

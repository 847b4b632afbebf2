/*
 * Writes a float, a colour and/or a vector to one property of a material slot. Progress calls
 * interpolate between the two ends, and the done call writes the exact end value for the direction
 * that was played. Both go through material(), which does nothing until a valid slot exists.
 */
#include "anim/shader_keyword_animation.h"

#include "engine/render/renderer.h"

Material* ShaderKeywordAnimation::material() {
  // Once resolved, the pointer is kept, so later changes to meshRenderer or materialIndex have no
  // effect.
  if (material_) return material_.get();
  if (!meshRenderer || materialIndex < 0) return nullptr;
  auto& slots = meshRenderer->sharedMaterials;
  if (materialIndex >= static_cast<int>(slots.size()) || !slots[materialIndex]) return nullptr;
  // The renderer's own copy: it goes back into its slot, so only this renderer changes.
  if (instantiateMaterial) meshRenderer->material(materialIndex);
  // Read after the copy is made: `slots` is a reference, so this picks up the replaced entry.
  material_ = slots[materialIndex];
  return material_.get();
}

void ShaderKeywordAnimation::apply(float progress) {
  Material* m = material();
  if (!m) return;
  if (animateFloat) m->setFloat(keyword, math::lerpUnclamped(floatFromValue, floatToValue, progress));
  if (animateColor) m->setColor(keyword, math::lerpUnclamped(colorFromValue, colorToValue, progress));
  if (animateVector) m->setVector(keyword, math::lerpUnclamped(vectorFromValue, vectorToValue, progress));
}

void ShaderKeywordAnimation::onAnimationProgress(float progress) { apply(progress); }

void ShaderKeywordAnimation::onAnimationDone() {
  Material* m = material();
  if (!m) return;
  bool back = isPlayBack();
  if (animateFloat) m->setFloat(keyword, back ? floatFromValue : floatToValue);
  if (animateColor) m->setColor(keyword, back ? colorFromValue : colorToValue);
  if (animateVector) m->setVector(keyword, back ? vectorFromValue : vectorToValue);
}

/*
 * Drives the cloth's look and its lift-off. Colour and stencil changes go to two private material
 * copies, so other users of the source material keep theirs. The animation callbacks and rest()
 * all pose the cloth through apply().
 */
#include "hq/hq_airplane_cloth.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"

// Does its work once. If there is no material to copy yet, nothing is made and the next call tries
// again.
void HQAirplaneCloth::ensureMaterials() {
  if (instancedMaterial_) return;
  SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get();
  std::shared_ptr<Material> from = clothMaterial ? clothMaterial : (renderer ? renderer->sharedMaterial() : nullptr);
  if (!from) return;
  instancedMaterial_ = from->clone();
  // Without a stencilled material the second copy is a plain one, so setStenciled still has
  // something to swap to.
  instancedStenciledMaterial_ = stenciledClothMaterial ? stenciledClothMaterial->clone() : from->clone();
  for (Material* m : {instancedMaterial_.get(), instancedStenciledMaterial_.get()})
    m->setColor(highlighted_ ? highlightedColor : normalColor);
  if (renderer) renderer->setSharedMaterial(stenciled_ ? instancedStenciledMaterial_ : instancedMaterial_);
}

void HQAirplaneCloth::setHighlighted(bool highlighted) {
  // Comes before the early return, so even a call that changes nothing installs the private
  // copies.
  ensureMaterials();
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  // Both copies are coloured, so the highlight survives a swap by setStenciled. They are null when
  // there was no material to copy.
  for (Material* m : {instancedMaterial_.get(), instancedStenciledMaterial_.get()})
    if (m) m->setColor(highlighted ? highlightedColor : normalColor);
}

void HQAirplaneCloth::setStenciled(bool stenciled) {
  ensureMaterials();
  stenciled_ = stenciled;
  if (SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get())
    renderer->setSharedMaterial(stenciled ? instancedStenciledMaterial_ : instancedMaterial_);
}

void HQAirplaneCloth::setMesh(std::shared_ptr<Mesh> mesh) {
  if (SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get()) renderer->mesh = std::move(mesh);
}

void HQAirplaneCloth::apply(float scale, float height, float hanging) {
  if (SceneObject* target = targetTransform.get()) {
    target->transform().setLocalScale(Vec3{scale});
    target->transform().setLocalPosition(math::up * height);
  }
  if (SkinnedMeshRenderer* renderer = skinnedMeshRenderer.get()) {
    // The two weights add up to 100: hanging 0.25 gives 75 resting and 25 hanging.
    renderer->setBlendShapeWeight(restingIndex, (1 - hanging) * 100);
    renderer->setBlendShapeWeight(hangingIndex, hanging * 100);
  }
}

void HQAirplaneCloth::rest() { apply(1, 0, 0); }

void HQAirplaneCloth::onAnimationBegin() { apply(1, 0, 0); }

void HQAirplaneCloth::onAnimationProgress(float progress) {
  // With the default curves the cloth has risen only 40 * 0.02 = 0.8 at progress 0.35, and it
  // keeps full size until 0.5 before shrinking to nothing at 1.
  apply(1 - scaleCurve.evaluate(progress), 40 * transformCurve.evaluate(progress), blendShapeCurve.evaluate(progress));
}

void HQAirplaneCloth::onAnimationDone() { apply(0, 40, 1); }

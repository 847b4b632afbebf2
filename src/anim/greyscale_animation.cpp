/*
 * Each step of a run goes through setGreyAmount(), which puts the private grey materials in place
 * on first use and then writes the same distance to all of them.
 */
#include "anim/greyscale_animation.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"

namespace {
const MaterialProperty greyOriginProperty = MaterialProperty::id("_GreyOrigin");
const MaterialProperty greyDistanceProperty = MaterialProperty::id("_GreyDistance");
}  // namespace

void GreyscaleAnimation::setUpOnce() {
  // A second pass would clone the templates again, while the slots kept the first copies and no
  // longer matched the normal materials.
  if (setUp_) return;
  setUp_ = true;
  // Read only during set-up, so moving the origin object later does not move the centre of the
  // effect.
  Vec3 origin = greyOrigin ? greyOrigin->transform().position() : transform().position();
  for (MaterialReplacement& pair : materialReplacements) {
    // A pair without a grey template gets no copy, and its normal material stays in place.
    if (!pair.grey) continue;
    pair.greyInstance = pair.grey->clone();
    pair.greyInstance->setVector(greyOriginProperty, Vec4{origin, 0});
    pair.greyInstance->setFloat(greyDistanceProperty, 0);
  }
  for (const Ref<Renderer>& r : renderers)
    if (r) replaceIn(*r);
  for (const Ref<SkinnedMeshRenderer>& r : skinnedRenderers)
    if (r) replaceIn(*r);
}

void GreyscaleAnimation::replaceIn(Renderer& renderer) {
  for (std::shared_ptr<Material>& slot : renderer.sharedMaterials)
    for (const MaterialReplacement& pair : materialReplacements)
      if (slot && slot == pair.normal && pair.greyInstance) {
        slot = pair.greyInstance;
        // One swap per slot: when a normal material is listed twice, the first pair with a copy
        // wins.
        break;
      }
}

void GreyscaleAnimation::setGreyAmount(float amount) {
  setUpOnce();
  // With a colourReach of 20, amount 0.25 gives a distance of 15 and amount 1 gives 0.
  for (MaterialReplacement& pair : materialReplacements)
    if (pair.greyInstance) pair.greyInstance->setFloat(greyDistanceProperty, (1 - amount) * colourReach);
}

void GreyscaleAnimation::onAnimationBegin() { setGreyAmount(isPlayBack() ? 1.0f : 0.0f); }

void GreyscaleAnimation::onAnimationProgress(float progress) { setGreyAmount(progress); }

void GreyscaleAnimation::onAnimationDone() { setGreyAmount(isPlayBack() ? 0.0f : 1.0f); }

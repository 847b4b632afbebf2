/*
 * Scales a list of children across the ground with a random pace and delay for each. The beginning
 * draws the values, progress applies them by index, and the end puts the children at full size.
 * The two value lists run parallel to the children, so their order must not change during a run.
 */
#include "worldmap/aqua_world_bottom_stencil_animation.h"

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_object.h"

void AquaWorldBottomStencilAnimation::setScale(SceneObject& child, float scale) {
  child.transform().setLocalScale(Vec3{scale, 1, scale});
}

void AquaWorldBottomStencilAnimation::onAnimationBegin() {
  Random& random = engine().random();
  timeScales.clear();
  timeOffsets.clear();
  for (size_t i = 0; i < children.size(); ++i) {
    timeScales.push_back(random.range(0.5f, 1.0f));
    timeOffsets.push_back(random.range(0.0f, 0.2f));
  }
}

void AquaWorldBottomStencilAnimation::onAnimationProgress(float progress) {
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject* child = children[i].get();
    if (!child) continue;
    float timeScale = i < timeScales.size() ? timeScales[i] : 1;
    // With pace 0.5 and offset 0.2 a child starts at progress 0.1 and is full at 0.6.
    float offset = i < timeOffsets.size() ? timeOffsets[i] : 0;
    setScale(*child, math::lerp(scaleFrom, scaleTo, progress / timeScale - offset));
  }
}

// A child with pace 1 and offset 0.2 has reached just 0.8 at progress 1, so the final size is set
// outright.
void AquaWorldBottomStencilAnimation::onAnimationDone() {
  for (const Ref<SceneObject>& ref : children)
    if (SceneObject* child = ref.get()) setScale(*child, scaleTo);
}

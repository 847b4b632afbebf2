#pragma once
// The shallows spreading round the underwater region once it stands in the sea: each child grows across the
// ground plane (x and z; y stays 1) from `scaleFrom` to `scaleTo`, each at its own pace and a little late, drawn
// afresh at every beginning from the engine's random source (so a replay draws the same).
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/object.h"

class SceneObject;

class AquaWorldBottomStencilAnimation : public AnimationBehaviour {
 public:
  std::vector<Ref<SceneObject>> children;
  float scaleFrom = 0, scaleTo = 1;
  std::vector<float> timeScales;   // per child, in [0.5, 1]: its share of the run
  std::vector<float> timeOffsets;  // per child, in [0, 0.2]: how late it starts, in progress

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  static void setScale(SceneObject& child, float scale);
};

#pragma once
// Animates one blend-shape weight (0..100) of a skinned mesh from the weight it has when a run begins:
// towards `toValue` forwards and towards `toValueBack` backwards.
#include "anim/animation_behaviour.h"
#include "engine/object.h"

class SkinnedMeshRenderer;

class BlendShapeAnimation : public AnimationBehaviour {
 public:
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  int keyIndex = 0;
  float toValue = 100;
  float toValueBack = 0;
  float fromValue = 0;  // read from the mesh when a run begins

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void setWeight(float weight);
};

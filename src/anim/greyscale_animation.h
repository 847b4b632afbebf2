#pragma once
// Desaturates a group of renderers around a point. On first use each listed normal material in the renderers is
// swapped for a private copy of its grey counterpart; the grey amount (0 colour, 1 grey; progress) sets that copy's
// "_GreyDistance" to (1 − amount) × colourReach, the shader's reach in world units around "_GreyOrigin".
#include <memory>
#include <vector>

#include "anim/animation_behaviour.h"
#include "engine/object.h"

class Material;
class Renderer;
class SkinnedMeshRenderer;
class SceneObject;

class GreyscaleAnimation : public AnimationBehaviour {
 public:
  struct MaterialReplacement {
    std::shared_ptr<Material> normal;        // the material to replace wherever it is found
    std::shared_ptr<Material> grey;          // the template of its grey version
    std::shared_ptr<Material> greyInstance;  // the copy of `grey` that is put in place and animated
  };

  Ref<SceneObject> greyOrigin;
  Ref<SceneObject> additionalGreysParent;  // kept for authoring; not read
  std::vector<MaterialReplacement> materialReplacements;
  std::vector<Ref<Renderer>> renderers;
  std::vector<Ref<SkinnedMeshRenderer>> skinnedRenderers;
  float colourReach = 20;  // world units around the origin in colour at amount 0

  // 0: full colour, 1: grey. Sets up the grey materials first if that has not happened yet.
  void setGreyAmount(float amount);

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void setUpOnce();
  void replaceIn(Renderer& renderer);
  bool setUp_ = false;
};

#pragma once
// The cloth over a model for sale. Highlighted while the model is marked; as an animation it lifts off: it
// gathers up (blend shapes from resting to hanging), rises 40 units and shrinks away. Its material is a private
// copy (one normal, one stencilled for the unlock show), made on first use.
#include <memory>

#include "anim/animation_behaviour.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/object.h"

class Material;
class Mesh;
class SkinnedMeshRenderer;

class HQAirplaneCloth : public AnimationBehaviour {
 public:
  Ref<SceneObject> targetTransform;  // moves and shrinks
  Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
  AnimationCurve blendShapeCurve = AnimationCurve::easeInOut();
  AnimationCurve transformCurve = AnimationCurve({{0, 0, 0, 0}, {0.35f, 0.02f, 0, 0}, {1, 1, 2.5f, 0}});
  AnimationCurve scaleCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 0, 0, 0}, {1, 1, 2, 0}});
  Color normalColor = Color::hex(0xb23a48);
  Color highlightedColor = Color::hex(0xe05263);
  std::shared_ptr<Material> clothMaterial, stenciledClothMaterial;
  int restingIndex = 0;
  int hangingIndex = 1;

  bool highlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);
  void setStenciled(bool stenciled);
  void setMesh(std::shared_ptr<Mesh> mesh);
  // Back over the model, at rest.
  void rest();

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void apply(float scale, float height, float hanging);
  void ensureMaterials();
  bool highlighted_ = false;
  bool stenciled_ = false;
  std::shared_ptr<Material> instancedMaterial_, instancedStenciledMaterial_;
};

#pragma once
// Animates one shader property (`keyword`) of a renderer's material as a float, a colour and/or a vector,
// unclamped from the from values (progress 0) to the to values (progress 1). By default the material is made
// private to this renderer on first use, so other renderers sharing it do not change.
#include <memory>
#include <string>

#include "anim/animation_behaviour.h"
#include "engine/math.h"
#include "engine/render/material_property.h"
#include "engine/object.h"

class Renderer;
class Material;

class ShaderKeywordAnimation : public AnimationBehaviour {
 public:
  Ref<Renderer> meshRenderer;
  int materialIndex = 0;
  bool instantiateMaterial = true;
  MaterialProperty keyword = MaterialProperty::id("_Progress");
  bool animateFloat = false;
  float floatFromValue = 0;
  float floatToValue = 1;
  bool animateColor = false;
  Color colorFromValue = Color::white();
  Color colorToValue = Color::black();
  bool animateVector = false;
  Vec4 vectorFromValue{0, 0, 0, 0};
  Vec4 vectorToValue{1, 1, 1, 1};

  // The material this animation drives; resolved (and made private) on first use. Null without a renderer or slot.
  Material* material();

 protected:
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void apply(float progress);
  std::shared_ptr<Material> material_;
};

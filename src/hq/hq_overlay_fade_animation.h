#pragma once
// Darkens the scene behind a plane in front of the camera: the plane's material is black, its alpha going from
// alphaFrom (progress 0) to alphaTo (progress 1), clamped. What should show through it draws after it (the
// "stencilled" materials of the sign and of a model being unlocked, in the overlay queue).
#include <memory>

#include "anim/animation_behaviour.h"

class Material;

class HQOverlayFadeAnimation : public AnimationBehaviour {
 public:
  std::shared_ptr<Material> material;  // none: the renderer's own on this object
  float alphaFrom = 0;
  float alphaTo = 0.7f;

 protected:
  void onAnimationBegin() override;
  void onAnimationProgress(float progress) override;
  void onAnimationDone() override;

 private:
  void setAlpha(float alpha);
};

// A copy of a material that draws after the overlay, so it shows undimmed through it.
std::shared_ptr<Material> stenciledCopy(const Material& material);

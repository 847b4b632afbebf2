/*
 * Chooses between two fixed reference sizes, at creation and whenever the device's orientation
 * differs from the one last applied.
 */
#include "interface/adjust_canvas_scale_to_portrait.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"

bool AdjustCanvasScaleToPortrait::isTablet(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  float a = static_cast<float>(width) / static_cast<float>(height);
  bool portrait = width < height;
  float tablet = portrait ? 0.75f : 4.0f / 3.0f;
  float wide = portrait ? 0.5f : 2.0f;
  float phone = portrait ? 0.5625f : 16.0f / 9.0f;
  // 2048 × 1536 is 4:3 exactly and counts as a tablet; 1280 × 800 gives 1.6, nearer to 1.78 than
  // to 1.33, and does not.
  return std::fabs(tablet - a) < std::fabs(wide - a) && std::fabs(tablet - a) < std::fabs(phone - a);
}

void AdjustCanvasScaleToPortrait::onCreate() {
  if (!scaler) scaler = object().getComponent<CanvasScaler>();
  if (CanvasScaler* s = scaler.get()) landscapeResolution = s->referenceResolution;
  apply();
}

void AdjustCanvasScaleToPortrait::update() {
  if (engine().device().isPortrait() != currentlyInPortrait_) apply();
}

void AdjustCanvasScaleToPortrait::apply() {
  const Device& device = engine().device();
  // Recorded before the scaler is checked, so without a scaler update() does not call this again
  // every frame.
  currentlyInPortrait_ = device.isPortrait();
  CanvasScaler* s = scaler.get();
  if (!s) return;
  bool keepLandscape = ignoreForTablet && isTablet(device.screenWidth, device.screenHeight);
  s->referenceResolution = currentlyInPortrait_ && !keepLandscape ? portraitReference : landscapeReference;
}

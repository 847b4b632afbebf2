#pragma once
// Gives a canvas the layout size of the screen's orientation: 562.5 × 1012.5 units in portrait, 1012.5 × 562.5 in
// landscape (a 16:9 screen either way). With ignoreForTablet a tablet held upright keeps the landscape size.
// Looked at every frame, so a turn of the device takes effect in the next frame.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class CanvasScaler;

class AdjustCanvasScaleToPortrait : public Component {
 public:
  static constexpr Vec2 portraitReference{562.5f, 1012.5f};
  static constexpr Vec2 landscapeReference{1012.5f, 562.5f};

  bool ignoreForTablet = false;
  Ref<CanvasScaler> scaler;  // none: the one on this object
  Vec2 landscapeResolution{0, 0};  // the authored reference, kept from creation

  // A screen nearer to 4:3 than to both 2:1 and 16:9.
  static bool isTablet(int width, int height);
  // Sets the reference resolution for the current screen.
  void apply();

  void onCreate() override;
  void update() override;

 private:
  bool currentlyInPortrait_ = false;
};

#pragma once
// Keeps an interface rectangle inside the device's safe area (clear of a notch or rounded corners): the rectangle
// stretches over its canvas, inset by the parts of the screen outside the safe area, per orientation as asked.
// Checked every frame: a turn of the device or a new canvas size updates the insets.
#include "engine/component.h"
#include "engine/object.h"

class Canvas;
class RectTransform;

class UISafeArea : public Component {
 public:
  bool insetInPortrait = true;
  bool insetInLandscape = true;

  bool isEnabled() const { return isEnabled_; }
  void setSafeAreaEnabled(bool showSafeArea);
  // Applies the insets for the current screen now.
  void updateInsets();

  void onCreate() override;
  void onEnable() override;
  void update() override;

 private:
  void takeOrientation();

  Ref<Canvas> canvas_;
  Ref<RectTransform> canvasRect_;
  Ref<RectTransform> rect_;
  bool isEnabled_ = true;
  float canvasWidth_ = -1;
  bool currentlyInPortrait_ = false;
};

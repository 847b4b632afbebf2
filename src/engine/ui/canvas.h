#pragma once
// The root of an interface drawn over the screen. A root canvas fills the screen: its rectangle is the screen size
// divided by the scale factor (so children are laid out in canvas units) and its transform scales canvas units to
// pixels, origin bottom-left. A canvas inside another canvas is an ordinary rectangle of it.
// Canvases draw in sortingOrder (lower first; equal orders in the order they were enabled).
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  // Pixels per canvas unit: from a CanvasScaler on the same object, else the constant set here.
  float scaleFactor() const;
  void setScaleFactor(float factor) { constantScaleFactor_ = factor > 0 ? factor : 1; }
  // The screen in pixels.
  Vec2 pixelSize() const;
  // The rectangle in canvas units (the screen size / scaleFactor once fitted).
  Vec2 size() const;
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  // Fits a root canvas to the current screen (the toolkit does it every frame; anyone reading geometry may).
  void fitToScreen();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  float constantScaleFactor_ = 1;
};

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { constantPixelSize, scaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::scaleWithScreenSize;
  float scaleFactor = 1;                    // constantPixelSize: pixels per unit
  Vec2 referenceResolution{800, 600};       // scaleWithScreenSize: the screen the layout is made for, in units
  // 0 matches the width, 1 the height; between, the factor is interpolated on a log scale.
  float matchWidthOrHeight = 0;

  float computeScaleFactor(Vec2 screenPixels) const;

 private:
  // The last factor worked out, with what it came from: the interface asks for it many times a frame.
  struct Worked {
    Vec2 screen, reference;
    float match, factor;
  };
  mutable std::optional<Worked> worked_;
};

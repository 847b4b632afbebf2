/*
 * Turns the device's safe area, given in screen pixels, into offsets of a rectangle stretched over
 * its canvas. Creation caches the rectangle and the canvas, and an enable or a turn of the device
 * picks the orientation's setting; other frames recompute only when the canvas width has changed.
 * These routes end in updateInsets, which does nothing until onCreate has found the rectangle.
 */
#include "interface/ui_safe_area.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void UISafeArea::onCreate() {
  rect_ = &ensureRectTransform(object());
  if (Canvas* c = rect_->canvas()) {
    canvas_ = c;
    canvasRect_ = &c->rectTransform();
  }
}

void UISafeArea::onEnable() { takeOrientation(); }

void UISafeArea::takeOrientation() {
  currentlyInPortrait_ = engine().device().isPortrait();
  // This overwrites a choice made through setSafeAreaEnabled, which lasts until the next enable or
  // turn.
  isEnabled_ = currentlyInPortrait_ ? insetInPortrait : insetInLandscape;
  updateInsets();
}

void UISafeArea::update() {
  if (engine().device().isPortrait() != currentlyInPortrait_) {
    takeOrientation();
    return;
  }
  if (Canvas* c = canvas_.get()) c->fitToScreen();
  RectTransform* canvasRect = canvasRect_.get();
  if (canvasRect && !math::approximately(canvasRect->size().x, canvasWidth_)) updateInsets();
}

void UISafeArea::setSafeAreaEnabled(bool showSafeArea) {
  if (showSafeArea == isEnabled_) return;
  isEnabled_ = showSafeArea;
  updateInsets();
}

void UISafeArea::updateInsets() {
  RectTransform* rect = rect_.get();
  if (!rect) return;
  Canvas* canvas = canvas_.get();
  if (canvas) canvas->fitToScreen();
  if (RectTransform* canvasRect = canvasRect_.get()) canvasWidth_ = canvasRect->size().x;
  rect->setAnchors({0, 0}, {1, 1});
  if (!isEnabled_ || !canvas) {
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({0, 0});
    return;
  }
  const Device& device = engine().device();
  float s = canvas->transform().localScale().x;
  if (s <= 0) s = 1;
  Rect safe = device.safeArea;
  auto width = static_cast<float>(device.screenWidth), height = static_cast<float>(device.screenHeight);
  // Pixels become canvas units: at scale 2, 50 unsafe pixels on the left give an offset of 25.
  rect->setOffsetMin({safe.x / s, safe.y / s});
  rect->setOffsetMax({-(width - safe.xMax()) / s, -(height - safe.yMax()) / s});
}

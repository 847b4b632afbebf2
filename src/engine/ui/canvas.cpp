/*
 * Keeps a root canvas matched to the device's screen and works out how many pixels one canvas unit
 * covers. An enabled canvas registers with the scene's UiSystem and is fitted at once; fitToScreen
 * then takes the factor from scaleFactor and writes position, rotation, scale and rectangle from
 * it. Nested canvases leave fitToScreen without a change.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

float CanvasScaler::computeScaleFactor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::constantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // The match is compared by its bytes, so even a NaN equals itself and the stored factor is
  // reused.
  if (worked_ && worked_->screen == screen && worked_->reference == referenceResolution &&
      std::memcmp(&worked_->match, &matchWidthOrHeight, sizeof(float)) == 0)
    return worked_->factor;
  // Interpolating the logarithms keeps a half-way match fair: a screen twice as wide and half as tall scales by 1.
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  // With a reference of 800 x 600, a screen of 1600 x 600 and a match of 0.5, the logarithms are 1
  // and 0, their middle is 0.5 and the factor is about 1.41.
  float factor = std::exp2(math::lerp(logWidth, logHeight, matchWidthOrHeight));
  worked_ = Worked{screen, referenceResolution, matchWidthOrHeight, factor};
  return factor;
}

float Canvas::scaleFactor() const {
  if (const CanvasScaler* scaler = object().getComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->computeScaleFactor(pixelSize());
  return constantScaleFactor_;
}

Vec2 Canvas::pixelSize() const {
  const Device& d = engine().device();
  return {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}

Vec2 Canvas::size() const { return rectTransform().size(); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->object().getComponent<Canvas>()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() const { return ensureRectTransform(object()); }

void Canvas::fitToScreen() {
  if (!isRootCanvas()) return;
  Vec2 pixels = pixelSize();
  float s = scaleFactor();
  Transform& t = transform();
  // Written only when different, so a still screen leaves the world matrices of the whole interface cached.
  Vec3 position{pixels.x * 0.5f, pixels.y * 0.5f, 0};
  // Under a parent the world position is what must land on the screen's centre, so the parent's
  // own offset cannot shift the canvas.
  if (t.parent()) {
    if (t.position() != position) t.setPosition(position);
  } else if (t.localPosition() != position) {
    t.setLocalPosition(position);
  }
  if (t.localRotation() != math::identity()) t.setLocalRotation(math::identity());
  if (t.localScale() != Vec3{s, s, 1}) {
    t.setLocalScale({s, s, 1});
    scene().markLayoutChanged();  // texts measure themselves at the canvas's pixel scale
  }
  RectTransform& r = rectTransform();
  if (r.pivot() != Vec2{0.5f, 0.5f}) r.setPivot({0.5f, 0.5f});
  if (r.anchorMin() != Vec2{0, 0} || r.anchorMax() != Vec2{0, 0}) r.setAnchors({0, 0}, {0, 0});
  // The size is in canvas units: 1600 x 1200 pixels at a factor of 2 give 800 x 600, which the
  // transform's scale turns back into pixels.
  if (r.sizeDelta() != pixels / s) r.setSizeDelta(pixels / s);
}

void Canvas::onCreate() { ensureRectTransform(object()); }
void Canvas::onEnable() {
  scene().service<UiSystem>().add(this);
  fitToScreen();
}
void Canvas::onDisable() { scene().service<UiSystem>().remove(this); }

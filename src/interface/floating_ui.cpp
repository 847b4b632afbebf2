/*
 * Projects a world point through the camera late in each frame and turns the result into canvas
 * units. The references are looked up again while they are empty, so a camera or canvas that
 * appears later is still found; until then the element stays where it is.
 */
#include "interface/floating_ui.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void FloatingUI::findCameraAndCanvas() {
  if (!rectTransform) rectTransform = &ensureRectTransform(object());
  if (!camera) camera = Camera::main(scene());
  if (!canvas) canvas = rectTransform->canvas();
}

void FloatingUI::onStart() { findCameraAndCanvas(); }

void FloatingUI::lateUpdate() {
  if (attachedTo) updateCanvasPosition();
}

void FloatingUI::updateCanvasPosition() {
  findCameraAndCanvas();
  SceneObject* target = attachedTo.get();
  Camera* cam = camera.get();
  Canvas* c = canvas.get();
  RectTransform* rect = rectTransform.get();
  if (!target || !cam || !c || !rect) return;
  Vec3 s = cam->worldToScreenPoint(target->transform().position() + offset);
  Vec2 canvasPixels = c->pixelSize();
  float scale = c->scaleFactor();
  // Camera pixels become canvas pixels, then canvas units: with a canvas 2000 pixels wide, a
  // camera 1000 wide and a scale of 4, a point at 250 lands at 125.
  Vec2 at{canvasPixels.x / cam->pixelWidth() * s.x / scale, canvasPixels.y / cam->pixelHeight() * s.y / scale};
  if (keepInside >= 0) {
    Vec2 size = canvasPixels / scale;
    // std::clamp needs its upper bound to be no less than its lower one. On a canvas 100 wide with
    // a margin of 60 the upper bound would be 40, so max raises it to 60.
    at = {std::clamp(at.x, keepInside, std::max(keepInside, size.x - keepInside)),
          std::clamp(at.y, keepInside, std::max(keepInside, size.y - keepInside))};
  }
  rect->setAnchoredPosition(at);
}

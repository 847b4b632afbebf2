#include "interface/canvas_width_watch.h"

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

bool CanvasWidthWatch::changed(SceneObject& object) {
  if (!canvasRect_) {
    Canvas* canvas = ensureRectTransform(object).canvas();
    if (!canvas) return false;
    canvasRect_ = &canvas->rectTransform();
  }
  // The canvas takes the screen's new size itself only when it lays out; look at it as it will be.
  if (Canvas* canvas = canvasRect_->object().getComponent<Canvas>()) canvas->fitToScreen();
  float width = canvasRect_->size().x;
  if (width_ >= 0 && math::approximately(width, width_)) return false;
  width_ = width;
  return true;
}

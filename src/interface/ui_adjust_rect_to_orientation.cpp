/*
 * Checks the canvas width late in each frame and, when it has changed, writes the current
 * orientation's values to the rectangle. Each group of values has its own switch, and a group that
 * is off is left untouched.
 */
#include "interface/ui_adjust_rect_to_orientation.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

void UIAdjustRectToOrientation::lateUpdate() {
  if (canvasWidth_.changed(object())) apply();
}

void UIAdjustRectToOrientation::apply() {
  RectTransform& rect = ensureRectTransform(object());
  bool portrait = engine().device().isPortrait();
  // Starting from the current size lets one dimension change while the other keeps its value.
  Vec2 size = rect.size();
  if (adjustHeight) {
    float h = portrait ? portraitHeight : landscapeHeight;
    if (!math::approximately(h, 0)) size.y = h;
  }
  if (adjustWidth) {
    float w = portrait ? portraitWidth : landscapeWidth;
    if (!math::approximately(w, 0)) size.x = w;
  }
  if (adjustHeight || adjustWidth) rect.setSize(size);
  if (adjustOffset) {
    Vec2 min = portrait ? portraitOffsetMin : landscapeOffsetMin;
    Vec2 max = portrait ? portraitOffsetMax : landscapeOffsetMax;
    if (min != Vec2{0, 0}) rect.setOffsetMin(min);
    if (max != Vec2{0, 0}) rect.setOffsetMax(max);
  }
  if (adjustPivot) {
    // Both pivots default to the centre, so turning adjustPivot on without setting them centres
    // the pivot.
    Vec2 pivot = portrait ? portraitPivot : landscapePivot;
    if (pivot != Vec2{0, 0}) rect.setPivot(pivot);
  }
}

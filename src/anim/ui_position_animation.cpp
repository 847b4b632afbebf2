/*
 * Moves a rectangle from a start captured when the run begins to a stored target. Each run stores
 * its target first, then captures the start, interpolates, and finally writes the target itself.
 * Without a rectangle the callbacks do nothing.
 */
#include "anim/ui_position_animation.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

RectTransform* UIPositionAnimation::rect() const {
  if (RectTransform* r = rectTransform.get()) return r;
  return object().getComponent<RectTransform>();
}

void UIPositionAnimation::store(const Target& to) {
  toPosition = to.position;
  targetPivot = to.pivot;
  targetAnchorMin = to.anchorMin;
  targetAnchorMax = to.anchorMax;
}

void UIPositionAnimation::animate(const Target& to) {
  store(to);
  beginAnimation();
}

void UIPositionAnimation::animate(RectTransform& to) {
  // The other rectangle is read once, here; if it moves later, the run does not follow it.
  Vec2 p = to.anchoredPosition();
  animate(Target{{p.x, p.y, 0}, to.pivot(), to.anchorMin(), to.anchorMax()});
}

void UIPositionAnimation::performImmediately(const Target& to) {
  store(to);
  invokeProgress(true, 1, false);
}

void UIPositionAnimation::onAnimationBegin() {
  RectTransform* r = rect();
  if (!r) return;
  // Only the position can keep a preset start; pivot and anchors are read afresh at each begin.
  if (readInitialPositionOnAnimation) {
    Vec2 p = r->anchoredPosition();
    initialPosition = {p.x, p.y, 0};
  }
  initialPivot = r->pivot();
  initialAnchorMin = r->anchorMin();
  initialAnchorMax = r->anchorMax();
}

void UIPositionAnimation::onAnimationProgress(float progress) {
  RectTransform* r = rect();
  if (!r) return;
  if (animatePivotAndAnchor) {
    r->setPivot(math::lerpUnclamped(initialPivot, targetPivot, progress));
    r->setAnchors(math::lerpUnclamped(initialAnchorMin, targetAnchorMin, progress),
                  math::lerpUnclamped(initialAnchorMax, targetAnchorMax, progress));
  }
  // From x 100 to x 200, a progress of 1.1 gives 210.
  r->setAnchoredPosition(math::lerpUnclamped(Vec2{initialPosition}, Vec2{toPosition}, progress));
}

// Writes the target directly, so no overshoot or rounding from the last progress step remains.
void UIPositionAnimation::onAnimationDone() {
  RectTransform* r = rect();
  if (!r) return;
  if (animatePivotAndAnchor) {
    r->setPivot(targetPivot);
    r->setAnchors(targetAnchorMin, targetAnchorMax);
  }
  r->setAnchoredPosition(Vec2{toPosition});
}

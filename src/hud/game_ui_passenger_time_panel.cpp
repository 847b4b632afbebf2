/*
 * Moves the panel by blending its position, pivot and anchors together. An animate call only
 * chooses the target and begins the animation; onAnimationBegin then records where the panel is,
 * progress blends from there, and done writes the target. The load calls write a placement at
 * once, without animation.
 */
#include "hud/game_ui_passenger_time_panel.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

RectTransform* GameUIPassengerTimePanel::rect() const {
  if (RectTransform* r = rectTransform.get()) return r;
  return object().getComponent<RectTransform>();
}

// The position goes last because it is measured from the anchors to the pivot. Without a rectangle
// nothing happens.
void GameUIPassengerTimePanel::apply(Vec3 position, Vec2 pivot, Vec2 anchorMin, Vec2 anchorMax) {
  RectTransform* r = rect();
  if (!r) return;
  r->setPivot(pivot);
  r->setAnchors(anchorMin, anchorMax);
  r->setAnchoredPosition(Vec2{position});
}

void GameUIPassengerTimePanel::animateToCorner() {
  targetPosition = cornerPosition;
  targetPivot = cornerPivot;
  targetAnchorMin = cornerAnchorMin;
  targetAnchorMax = cornerAnchorMax;
  beginAnimation();
}

void GameUIPassengerTimePanel::animateToCenter() {
  targetPosition = centerPosition;
  targetPivot = centerPivot;
  targetAnchorMin = centerAnchorMin;
  targetAnchorMax = centerAnchorMax;
  beginAnimation();
}

void GameUIPassengerTimePanel::loadCornerPosition() {
  apply(cornerPosition, cornerPivot, cornerAnchorMin, cornerAnchorMax);
}

void GameUIPassengerTimePanel::loadCenterPosition() {
  apply(centerPosition, centerPivot, centerAnchorMin, centerAnchorMax);
}

void GameUIPassengerTimePanel::setCornerPosition() {
  RectTransform* r = rect();
  if (!r) return;
  Vec2 p = r->anchoredPosition();
  cornerPosition = {p.x, p.y, 0};
  cornerPivot = r->pivot();
  cornerAnchorMin = r->anchorMin();
  cornerAnchorMax = r->anchorMax();
}

void GameUIPassengerTimePanel::setCenterPosition() {
  RectTransform* r = rect();
  if (!r) return;
  Vec2 p = r->anchoredPosition();
  centerPosition = {p.x, p.y, 0};
  centerPivot = r->pivot();
  centerAnchorMin = r->anchorMin();
  centerAnchorMax = r->anchorMax();
}

// Starting from the current placement, not from the opposite end, lets a move begin halfway
// without a jump.
void GameUIPassengerTimePanel::onAnimationBegin() {
  RectTransform* r = rect();
  if (!r) return;
  Vec2 p = r->anchoredPosition();
  initialPosition = {p.x, p.y, 0};
  initialPivot = r->pivot();
  initialAnchorMin = r->anchorMin();
  initialAnchorMax = r->anchorMax();
}

// With the template's values, halfway from centre to corner gives position (8, 45) and pivot and
// anchors (0.25, 0.75), from (0, 104) and (16, -14), (0.5, 0.5) and (0, 1).
void GameUIPassengerTimePanel::onAnimationProgress(float p) {
  apply(initialPosition + (targetPosition - initialPosition) * p, initialPivot + (targetPivot - initialPivot) * p,
        initialAnchorMin + (targetAnchorMin - initialAnchorMin) * p,
        initialAnchorMax + (targetAnchorMax - initialAnchorMax) * p);
}

void GameUIPassengerTimePanel::onAnimationDone() {
  apply(targetPosition, targetPivot, targetAnchorMin, targetAnchorMax);
}

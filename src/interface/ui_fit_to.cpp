/*
 * Copies another element's place and size at the start and again while shouldFit counts down.
 */
#include "interface/ui_fit_to.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

void UIFitTo::onStart() { fit(); }

void UIFitTo::update() {
  if (shouldFit <= 0) return;
  --shouldFit;
  fit();
}

void UIFitTo::fit() {
  RectTransform* target = fitTo.get();
  if (!target) return;
  RectTransform& rect = ensureRectTransform(object());
  rect.setPosition(target->position());
  // The shift comes after the copied position, which would otherwise overwrite it.
  rect.setAnchoredPosition(rect.anchoredPosition() + adjustPosition);
  rect.setSize(target->size() + Vec2{horizontalPadding, verticalPadding});
}

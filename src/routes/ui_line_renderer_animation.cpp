/*
 * Moves a line's two progress limits from -fadeDistance to 1 + fadeDistance, the end limit first
 * and the start limit last, and has the mesh rebuilt as they move.
 */
#include "routes/ui_line_renderer_animation.h"

#include "engine/scene_object.h"
#include "routes/ui_line_renderer.h"

UILineRenderer* UILineRendererAnimation::line() const {
  if (UILineRenderer* l = lineRenderer.get()) return l;
  return object().getComponent<UILineRenderer>();
}

void UILineRendererAnimation::onAnimationBegin() {
  if (UILineRenderer* l = line()) l->endProgress = l->startProgress = -l->fadeDistance;
}

void UILineRendererAnimation::onAnimationProgress(float p) {
  UILineRenderer* l = line();
  if (!l) return;
  float f = l->fadeDistance;
  // With f = 0.1, half way through the draw-in gives 0.5 * 1.2 - 0.1 = 0.5.
  l->endProgress = mapProgress(p, 0, 0.2f, true) * (2 * f + 1) - f;
  l->startProgress = mapProgress(p, 0.8f, 1, true) * (2 * f + 1) - f;
  l->setVerticesDirty();
}

void UILineRendererAnimation::onAnimationDone() {
  UILineRenderer* l = line();
  if (!l) return;
  l->endProgress = l->startProgress = l->fadeDistance + 1;
  l->setVerticesDirty();
}

/*
 * Draws a slanted quad whose place depends on progress_, and an animation that drives that
 * progress. setProgress only stores the value and marks the vertices dirty; populateMesh works out
 * the corners when the mesh is next built.
 */
#include "interface/ui_fill_bar_shine.h"

#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

void UIFillBarShine::setProgress(float progress) {
  progress_ = progress;
  setVerticesDirty();
}

void UIFillBarShine::populateMesh(UIMesh& mesh) {
  RectTransform& rect = rectTransform();
  Vec2 size = rect.size(), pivot = rect.pivot();
  float W = size.x, H = size.y, px = pivot.x, py = pivot.y, w = width, t = tilt;
  // The offset of the quad's middle from the pivot: on a rectangle 200 wide, progress 0 gives
  // -120, 0.5 gives 0 and 1 gives 120.
  float s = W * 1.2f * (progress_ - 0.5f);
  // Lower-left, upper-left, upper-right, lower-right.
  const Vec2 corners[4] = {{s - px * w - t, -py * H},
                           {s - px * w + t, (1 - py) * H},
                           {s + (1 - px) * w + t, (1 - py) * H},
                           {s + (1 - px) * w - t, -py * H}};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.addQuad(mesh.part(nullptr), corners, uvs, color());
}

// Looked up on each call, so the animation does nothing when there is no shine to move.
UIFillBarShine* UIFillBarShineAnimation::target() {
  return shine ? shine.get() : object().getComponent<UIFillBarShine>();
}

void UIFillBarShineAnimation::onAnimationBegin() {
  if (UIFillBarShine* s = target()) s->setProgress(fromValue);
}

void UIFillBarShineAnimation::onAnimationProgress(float progress) {
  if (UIFillBarShine* s = target()) s->setProgress(math::lerpUnclamped(fromValue, toValue, progress));
}

void UIFillBarShineAnimation::onAnimationDone() {
  if (UIFillBarShine* s = target()) s->setProgress(toValue);
}

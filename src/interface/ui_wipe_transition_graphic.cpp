/*
 * Builds the cover's slanted quad from the current progress; setting the progress marks the mesh
 * for rebuilding.
 */
#include "interface/ui_wipe_transition_graphic.h"

#include "engine/ui/rect_transform.h"

void UIWipeTransitionGraphic::setProgress(float progress) {
  progress_ = progress;
  setVerticesDirty();
}

void UIWipeTransitionGraphic::populateMesh(UIMesh& mesh) {
  RectTransform& rect = rectTransform();
  Vec2 size = rect.size();
  Vec2 pivot = rect.pivot();
  float w = size.x, h = size.y;
  // At width 100 and progress 0 the shift is 150, which puts the bottom left corner, itself 50
  // outside, exactly on the right edge; at 0.5 the shift is 75.
  float s = 1.5f * w * (1 - progress_);
  Vec2 bottomLeft{s - w * pivot.x - 0.5f * w, -h * pivot.y};
  Vec2 bottomRight{s + (1 - pivot.x) * w, -h * pivot.y};
  Vec2 topRight{s + (1 - pivot.x) * w, (1 - pivot.y) * h};
  Vec2 topLeft{s - w * pivot.x, (1 - pivot.y) * h};
  const Vec2 corners[4] = {bottomLeft, topLeft, topRight, bottomRight};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mesh.addQuad(mesh.part(nullptr), corners, uvs, color());
}

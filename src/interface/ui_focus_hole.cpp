/*
 * Builds a ring of quads around the rectangle's centre and leaves the middle open. A rectangle of
 * 150 by 150 with a reach of 6000 gives radii of 75 and 6075.
 */
#include "interface/ui_focus_hole.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

void UIFocusHole::populateMesh(UIMesh& mesh) {
  Rect r = rectTransform().rect();
  Vec2 c = r.center();
  float inner = std::min(r.width, r.height) / 2, outer = inner + reach;
  UIMeshPart& part = mesh.part(nullptr);
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * math::pi * static_cast<float>(i) / static_cast<float>(segments);
    // Each quad ends at the angle where the next begins, so the ring closes; 48 segments span 7.5
    // degrees each.
    float a1 = 2 * math::pi * static_cast<float>(i + 1) / static_cast<float>(segments);
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    const Vec2 corners[4] = {c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner};
    mesh.addQuad(part, corners, uvs, color());
  }
}

/*
 * Shows the mesh that belongs to an airport level.
 */
#include "worldmap/ui_hq_button.h"

#include <algorithm>

#include "engine/ui/mesh_graphic.h"

void UIHQButton::setAirportLevel(int level) {
  MeshGraphic* graphic = image.get();
  if (!graphic || levelImages.empty()) return;
  // Level 1 is index 0: with three meshes, level 0 gives index 0 and level 5 gives index 2.
  graphic->sourceMesh = levelImages[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(levelImages.size())) - 1)];
  graphic->setVerticesDirty();
}

const Mesh* UIHQButton::shownImage() const {
  MeshGraphic* graphic = image.get();
  return graphic ? graphic->sourceMesh.get() : nullptr;
}

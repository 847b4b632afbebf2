/*
 * Finds the pieces of one tile edge by child index, then switches them on or off or gives them
 * another material.
 */
#include "routes/water_tile.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"

SceneObject* WaterTile::sidePiece(const Ref<SceneObject>& parent, Direction side) {
  if (!parent || !DirectionMethods::isValid(side)) return nullptr;
  int index = DirectionMethods::clockwiseIndex(side);
  Transform& t = parent->transform();
  // The child's place is the only link between a side and its piece, so reordering the children
  // changes which edge is affected.
  return index < t.childCount() ? &t.child(index)->object() : nullptr;
}

void WaterTile::enableSide(Direction side, bool enable) {
  // With either parent missing neither piece is touched, whereas each material setter needs only
  // its own parent.
  if (!foamParent || !sideParent) return;
  const char* tag = dynamicTile || enable ? "Untagged" : "EditorOnly";
  for (SceneObject* piece : {sidePiece(foamParent, side), sidePiece(sideParent, side)}) {
    if (!piece) continue;
    piece->setActive(enable);
    piece->setTag(tag);
  }
}

void WaterTile::setFoamMaterial(std::shared_ptr<Material> newMaterial, Direction forSide) {
  if (SceneObject* piece = sidePiece(foamParent, forSide))
    if (auto* renderer = piece->getComponent<MeshRenderer>()) renderer->setSharedMaterial(std::move(newMaterial));
}

void WaterTile::setSideMaterial(std::shared_ptr<Material> newMaterial, Direction forSide) {
  if (SceneObject* piece = sidePiece(sideParent, forSide))
    if (auto* renderer = piece->getComponent<MeshRenderer>()) renderer->setSharedMaterial(std::move(newMaterial));
}

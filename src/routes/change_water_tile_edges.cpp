/*
 * Switches on foam and side materials along the border between a region and the water around it.
 * The showWaterEdges overloads narrow from the region to a tile to one direction, and the last
 * decides whether that side opens. The material copies are made first and handed to the sides;
 * setFoamAlpha and setClipOffset then change the stored copies and do nothing while these are
 * missing.
 */
#include "routes/change_water_tile_edges.h"

#include "engine/render/material.h"
#include "engine/scene_object.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/water_tile.h"

namespace {
std::shared_ptr<Material> copyOf(const std::shared_ptr<Material>& material) {
  return material ? material->clone() : nullptr;
}
}  // namespace

void ChangeWaterTileEdges::onStart() {
  // A set worldTiles wins even when its list is empty, so the children are not searched then.
  if (worldTiles || !tilesParent) return;
  tiles.clear();
  for (HexTile* tile : tilesParent->getComponentsInChildren<HexTile>()) tiles.emplace_back(tile);
}

void ChangeWaterTileEdges::showWaterEdges() {
  instanciatedFoamInverse = copyOf(foamInverse);
  instanciatedFoam = copyOf(foam);
  instanciatedWaterSideClipped = copyOf(waterSideClipped);
  // A copy: opening edges must not be disturbed by a change to the region's list.
  std::vector<Ref<HexTile>> region = regionTiles();
  for (const Ref<HexTile>& tile : region)
    if (tile) showWaterEdges(*tile);
}

void ChangeWaterTileEdges::showWaterEdges(const HexTile& forNeighborsOf) {
  for (Direction d : {Direction::north, Direction::northEast, Direction::southEast, Direction::south,
                      Direction::southWest, Direction::northWest})
    showWaterEdges(forNeighborsOf, d);
}

void ChangeWaterTileEdges::showWaterEdges(const HexTile& forNeighborsOf, Direction inDirection) {
  if (!grid) return;
  HexTile* neighbour = grid->tileAtPoint(forNeighborsOf.gridPoint.pointInDirection(inDirection));
  if (!neighbour || !neighbour->isWater || isWorldTile(*neighbour)) return;
  WaterTile* water = neighbour->object().getComponent<WaterTile>();
  if (!water || !water->dynamicTile) return;
  // The side to open on the neighbour is the opposite one: a neighbour to the north opens its
  // south side.
  Direction facingUs = DirectionMethods::oppositeDirection(inDirection);
  water->enableSide(facingUs, true);
  water->setFoamMaterial(instanciatedFoam, facingUs);
  water->setSideMaterial(instanciatedWaterSideClipped, facingUs);
  // The region's own tile may have no WaterTile; then just the neighbour's side is opened.
  if (WaterTile* own = forNeighborsOf.object().getComponent<WaterTile>()) {
    own->enableSide(inDirection, true);
    own->setFoamMaterial(instanciatedFoamInverse, inDirection);
  }
}

bool ChangeWaterTileEdges::isWorldTile(const HexTile& tile) const {
  // Compares addresses, so a none entry never matches and only the very same tile object counts as
  // part of the region.
  for (const Ref<HexTile>& ref : regionTiles())
    if (ref.get() == &tile) return true;
  return false;
}

void ChangeWaterTileEdges::setFoamAlpha(float alpha) {
  for (Material* m : {instanciatedFoam.get(), instanciatedFoamInverse.get()}) {
    if (!m) continue;
    Color c = m->color();
    c.a = alpha;
    m->setColor(c);
  }
}

void ChangeWaterTileEdges::setClipOffset(float height) {
  if (instanciatedWaterSideClipped) instanciatedWaterSideClipped->setFloat(MaterialProperty::clipHeight, height);
}

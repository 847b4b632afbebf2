#include "routes/hex_grid.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "routes/hex_tile.h"

bool HexGrid::isValidPoint(GridPoint point) const {
  return std::find(validGridPoints.begin(), validGridPoints.end(), point) != validGridPoints.end();
}

bool HexGrid::isSelectablePoint(GridPoint point) const {
  HexTile* tile = tileAtPoint(point);
  return tile && tile->tileSelectable;
}

const HexGrid::PointIndex& HexGrid::pointIndex() const {
  uint64_t version = scene().structureVersion();
  if (index_.structureVersion == version && index_.tileCount == tiles.size()) return index_;
  index_.structureVersion = version;
  index_.tileCount = tiles.size();
  index_.trusted = true;
  index_.first.clear();
  for (size_t i = 0; i < tiles.size(); ++i)
    if (HexTile* tile = tiles[i].get()) {
      // One on an object not yet active has not taken its point: until the objects change, scans answer.
      if (!tile->object().activeInHierarchy()) index_.trusted = false;
      index_.first.emplace(tile->gridPoint, i);
    }
  return index_;
}

HexTile* HexGrid::tileAtPoint(GridPoint point) const {
  const PointIndex& index = pointIndex();
  if (index.trusted) {
    auto it = index.first.find(point);
    if (it == index.first.end()) return nullptr;
    if (HexTile* tile = tiles[it->second].get(); tile && tile->gridPoint == point) return tile;
  }
  for (const Ref<HexTile>& ref : tiles)
    if (HexTile* tile = ref.get(); tile && tile->gridPoint == point) return tile;
  return nullptr;
}

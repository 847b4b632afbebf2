/*
 * Answers which tile lies on a grid point and whether that point is valid or selectable. A tile
 * lookup first asks pointIndex() for the table, which is remade when the scene's structure version
 * or the number of tiles differs from the recorded one. A trusted table answers by position;
 * otherwise tileAtPoint() walks `tiles` in order. Because index_ is mutable, these const lookups
 * write to the grid when the table is remade.
 */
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
  // The limits start inverted: with no live tile, min stays above max and both sizes below come
  // out 0.
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const Ref<HexTile>& ref : tiles)
    if (HexTile* tile = ref.get()) {
      // One on an object not yet active has not taken its point: until the objects change, scans answer.
      if (!tile->object().activeInHierarchy()) index_.trusted = false;
      minX = std::min(minX, tile->gridPoint.x);
      maxX = std::max(maxX, tile->gridPoint.x);
      minY = std::min(minY, tile->gridPoint.y);
      maxY = std::max(maxY, tile->gridPoint.y);
    }
  // Widened to 64 bits before subtracting, since the distance between two 32-bit coordinates may
  // not fit in 32. The box may hold 64 cells per tile plus 1024, so ten tiles allow 1664.
  int64_t width = minX <= maxX ? int64_t{maxX} - minX + 1 : 0, height = minY <= maxY ? int64_t{maxY} - minY + 1 : 0;
  // Tiles strewn far apart would make a table of mostly holes: scans answer those instead.
  if (width * height > 64 * static_cast<int64_t>(tiles.size()) + 1024) index_.trusted = false;
  // An untrusted index gets an empty table, but its version and count stay recorded, so lookups do
  // not measure the tiles again until one of them changes.
  if (!index_.trusted) width = height = 0;
  index_.minX = minX;
  index_.minY = minY;
  index_.width = static_cast<int32_t>(width);
  index_.height = static_cast<int32_t>(height);
  index_.first.assign(static_cast<size_t>(width * height), -1);
  if (!index_.trusted) return index_;
  // Going upwards and filling only slots still at −1 keeps the lowest index when tiles share a
  // point.
  for (size_t i = 0; i < tiles.size(); ++i)
    if (HexTile* tile = tiles[i].get())
      if (const int32_t* slot = index_.at(tile->gridPoint); slot && *slot < 0)
        index_.first[static_cast<size_t>(slot - index_.first.data())] = static_cast<int32_t>(i);
  return index_;
}

HexTile* HexGrid::tileAtPoint(GridPoint point) const {
  const PointIndex& index = pointIndex();
  if (index.trusted) {
    const int32_t* slot = index.at(point);
    if (!slot || *slot < 0) return nullptr;
    // An emptied handle, or a gridPoint changed since the table was made, falls through to the
    // scan.
    if (HexTile* tile = tiles[static_cast<size_t>(*slot)].get(); tile && tile->gridPoint == point) return tile;
  }
  for (const Ref<HexTile>& ref : tiles)
    if (HexTile* tile = ref.get(); tile && tile->gridPoint == point) return tile;
  return nullptr;
}

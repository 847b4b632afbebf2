#include "routes/hex_grid.h"

#include <algorithm>

#include "routes/hex_tile.h"

bool HexGrid::isValidPoint(GridPoint point) const {
  return std::find(validGridPoints.begin(), validGridPoints.end(), point) != validGridPoints.end();
}

bool HexGrid::isSelectablePoint(GridPoint point) const {
  HexTile* tile = tileAtPoint(point);
  return tile && tile->tileSelectable;
}

HexTile* HexGrid::tileAtPoint(GridPoint point) const {
  for (const Ref<HexTile>& ref : tiles)
    if (HexTile* tile = ref.get(); tile && tile->gridPoint == point) return tile;
  return nullptr;
}

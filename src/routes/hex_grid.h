#pragma once
// The tiles of one map and the grid points that grid paths may use. Lookups are linear scans over the authored
// arrays (maps hold a few hundred tiles at most); points off the map answer false or none.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "routes/grid_point.h"

class HexTile;
class HexGridPathfinding;

class HexGrid : public Component {
 public:
  std::vector<Ref<HexTile>> tiles;
  std::vector<GridPoint> validGridPoints;
  Ref<HexGridPathfinding> pathfinding;

  bool isValidPoint(GridPoint point) const;
  // The `tileSelectable` flag of the first tile on that point; false when there is none.
  bool isSelectablePoint(GridPoint point) const;
  // The first tile on that point, or none.
  HexTile* tileAtPoint(GridPoint point) const;
};

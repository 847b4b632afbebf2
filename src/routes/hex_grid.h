#pragma once
// The tiles of one map and the grid points that grid paths may use; points off the map answer false or none.
// Tiles are found by point through an index of the first tile on each point, made again whenever the tiles or
// the scene's objects change (a tile takes its point when it is created); valid points by a scan.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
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

 private:
  struct PointIndex {
    uint64_t structureVersion = 0;
    size_t tileCount = SIZE_MAX;
    bool trusted = false;  // every tile had taken its point when it was made
    std::unordered_map<GridPoint, size_t> first;  // the index in `tiles` of the first tile on a point
  };
  const PointIndex& pointIndex() const;
  mutable PointIndex index_;
};

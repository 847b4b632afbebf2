#pragma once
// The tiles of one map and the grid points that grid paths may use; points off the map answer false or none.
// Tiles are found by point through an index of the first tile on each point (a table over the map's bounding
// box), made again whenever the tiles or the scene's objects change (a tile takes its point when it is created);
// valid points by a scan.
#include <cstddef>
#include <cstdint>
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
    // Row by row from (minX, minY): the index in `tiles` of the first tile on each point, or -1. Made again
    // every few frames while objects come and go, so it reuses its memory.
    int32_t minX = 0, minY = 0, width = 0, height = 0;
    std::vector<int32_t> first;
    const int32_t* at(GridPoint p) const {
      int64_t dx = int64_t{p.x} - minX, dy = int64_t{p.y} - minY;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) return nullptr;
      return &first[static_cast<size_t>(dy * width + dx)];
    }
  };
  const PointIndex& pointIndex() const;
  mutable PointIndex index_;
};

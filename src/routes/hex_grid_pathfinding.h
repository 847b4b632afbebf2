#pragma once
// The grid pathfinder of one map, beside its HexGrid. The Pathfinder is made from the grid's valid points on the
// first search and reused after.
#include <memory>
#include <span>

#include "engine/component.h"
#include "engine/object.h"
#include "routes/grid_point.h"
#include "routes/pathfinder.h"

class HexGrid;

class HexGridPathfinding : public Component {
 public:
  Ref<HexGrid> grid;
  int maxSearchIterations = 15;  // authored; the search is bounded by the results array instead
  std::unique_ptr<Pathfinder> pathfinder;

  // As Pathfinder::findPath; −1 without a grid.
  int findPath(GridPoint from, GridPoint to, std::span<GridPoint> results);
};

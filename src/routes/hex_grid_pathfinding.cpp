/*
 * Hands searches to a Pathfinder built on the first call that has a grid; after that `grid` is no
 * longer consulted.
 */
#include "routes/hex_grid_pathfinding.h"

#include "routes/hex_grid.h"

int HexGridPathfinding::findPath(GridPoint from, GridPoint to, std::span<GridPoint> results) {
  if (!pathfinder) {
    if (!grid) return -1;
    pathfinder = std::make_unique<Pathfinder>(grid->validGridPoints);
  }
  return pathfinder->findPath(from, to, results);
}

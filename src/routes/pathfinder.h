#pragma once
// Greedy best-first search over a fixed set of grid points: it always expands the open point nearest in a straight
// line to the target, and a point's step count is fixed when it is first reached. It finds a path, not the
// shortest one; on equal distances the earlier point of `allPoints` wins, so the authored order decides detours.
// Quadratic in the number of points; the per-point state is reused between searches.
#include <cstdint>
#include <span>
#include <vector>

#include "routes/grid_point.h"

class Pathfinder {
 public:
  enum class State : int32_t { useen = 0, open = 1, closed = 2 };
  struct PointData {
    State state = State::useen;
    int32_t length = 0;  // steps from the start when first reached
  };

  std::vector<GridPoint> allPoints;
  std::vector<PointData> pointsData;

  Pathfinder() = default;
  explicit Pathfinder(std::vector<GridPoint> points) : allPoints(std::move(points)) {}

  // Writes a path from `from` to `to` inclusive into results[0 … count−1], consecutive entries neighbours, and
  // returns count; −1 when either end is not searchable, the target cannot be reached, or the path does not fit
  // `results`, whose length also bounds the search. On −1 the contents of `results` are unspecified.
  int findPath(GridPoint from, GridPoint to, std::span<GridPoint> results);

 private:
  int indexOf(GridPoint point) const;
};

/*
 * Searches the grid points in two passes: findPath first spreads step counts out from the start,
 * moving on to the open point nearest the target, then follows the counts back from the target and
 * fills results from its far end. Both passes use pointsData, which runs parallel to allPoints, so
 * one index means the same point in both.
 */
#include "routes/pathfinder.h"

#include <limits>

int Pathfinder::indexOf(GridPoint point) const {
  for (size_t i = 0; i < allPoints.size(); ++i)
    if (allPoints[i] == point) return static_cast<int>(i);
  return -1;
}

int Pathfinder::findPath(GridPoint from, GridPoint to, std::span<GridPoint> results) {
  if (pointsData.size() == allPoints.size())
    for (PointData& data : pointsData) data = PointData{};
  else
    pointsData.assign(allPoints.size(), PointData{});

  const int start = indexOf(from);
  if (start < 0) return -1;
  const int target = indexOf(to);
  if (target < 0) return -1;

  const long long limit = static_cast<long long>(results.size());
  const Vec3 targetPosition = to.worldPoint();
  int current = start;
  for (long long iteration = 0; current != target && iteration < limit; ++iteration) {
    pointsData[current].state = State::closed;
    const GridPoint here = allPoints[current];
    // Only unseen points are opened, so a step count stays as first set. The walk back relies on
    // this, and on isNeighbour being symmetric, to find a neighbour one step lower.
    for (size_t i = 0; i < allPoints.size(); ++i)
      if (pointsData[i].state == State::useen && here.isNeighbour(allPoints[i]))
        pointsData[i] = {State::open, pointsData[current].length + 1};

    int next = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < allPoints.size(); ++i) {
      if (pointsData[i].state != State::open) continue;
      float d = math::distance(allPoints[i].worldPoint(), targetPosition);
      if (next < 0 || d < nearest) {
        next = static_cast<int>(i);
        nearest = d;
      }
      if (d == 0) break;  // the target itself
    }
    if (next < 0) return -1;
    current = next;
  }

  // The search ran out of steps before it reached the target: there is no path to report, whatever count the
  // step counts would give.
  if (start != target && pointsData[target].state == State::useen) return -1;

  const int32_t length = pointsData[target].length;
  // A path of 3 steps has 4 points, so it does not fit a span of 3.
  if (length >= limit) return -1;
  int at = target;
  for (int32_t k = length; k >= 1; --k) {
    results[static_cast<size_t>(k)] = allPoints[at];
    const GridPoint written = allPoints[at];
    int predecessor = -1;
    // At k = 1 an unreached point, whose length is also 0, may match; this does no harm, because
    // results[0] is written from `from`.
    for (size_t i = 0; i < allPoints.size(); ++i)
      if (pointsData[i].length == k - 1 && written.isNeighbour(allPoints[i])) {
        predecessor = static_cast<int>(i);
        break;
      }
    if (predecessor < 0) return -1;
    at = predecessor;
  }
  results[0] = from;
  return length + 1;
}

// The greedy grid search: results, failures, bounds and its tie rule.
#include <gtest/gtest.h>

#include <random>

#include "routes/hex_grid.h"
#include "routes/hex_grid_pathfinding.h"
#include "routes/pathfinder.h"
#include "support/engine_fixture.h"

namespace {
// Both ends are included, so row(0, 5) gives six points; a `from` greater than `to` gives an empty
// list.
std::vector<GridPoint> row(int from, int to, int y = 0) {
  std::vector<GridPoint> points;
  for (int x = from; x <= to; ++x) points.push_back({x, y});
  return points;
}

// findPath writes the path to the front of the results and answers its length. A failure (-1)
// becomes an empty list here, since begin() - 1 would not be a valid range; the comparison then
// fails with a readable difference. The count must not exceed the size of the results.
std::vector<GridPoint> found(const std::vector<GridPoint>& results, int count) {
  return count < 0 ? std::vector<GridPoint>{} : std::vector<GridPoint>(results.begin(), results.begin() + count);
}

// This point is in none of the grids below, so an entry that still equals it was not written by a
// search.
const GridPoint sentinel{999, 999};
}  // namespace

TEST(PathfinderTest, PathsAlongARowAndBetweenNeighbours) {
  Pathfinder pathfinder(row(0, 5));
  std::vector<GridPoint> results(1000, sentinel);
  // One pathfinder and one results buffer serve all four searches. Anything an earlier search left
  // marked would disturb a later one, and `found` cuts off the stale tail of longer paths.
  int count = pathfinder.findPath({0, 0}, {5, 0}, results);
  EXPECT_EQ(found(results, count), row(0, 5));
  count = pathfinder.findPath({5, 0}, {0, 0}, results);
  std::vector<GridPoint> backwards = row(0, 5);
  std::reverse(backwards.begin(), backwards.end());
  EXPECT_EQ(found(results, count), backwards) << "the reused search state was reset";
  count = pathfinder.findPath({2, 0}, {3, 0}, results);
  EXPECT_EQ(found(results, count), (std::vector<GridPoint>{{2, 0}, {3, 0}}));
  // Start and target coincide: the path is that one point, with a count of 1 rather than 0.
  count = pathfinder.findPath({4, 0}, {4, 0}, results);
  EXPECT_EQ(found(results, count), (std::vector<GridPoint>{{4, 0}}));
}

TEST(PathfinderTest, FailuresAnswerMinusOne) {
  std::vector<GridPoint> points = row(0, 2);
  points.push_back({6, 0});  // an island
  Pathfinder pathfinder(points);
  std::vector<GridPoint> results(10, sentinel);
  // The unknown point is tried first as the target, then as the start.
  EXPECT_EQ(pathfinder.findPath({0, 0}, {9, 9}, results), -1);
  EXPECT_EQ(pathfinder.findPath({9, 9}, {0, 0}, results), -1);
  // This check has to come before the searches below, which have two known ends and may write to
  // the results before they fail.
  for (GridPoint p : results) EXPECT_EQ(p, sentinel) << "an unknown end leaves the results untouched";
  // Here both ends are in the grid, but x = 3 to 5 are missing, so the failure comes from the
  // search and not from looking up the ends.
  EXPECT_EQ(pathfinder.findPath({0, 0}, {6, 0}, results), -1) << "cut off";
  EXPECT_EQ(pathfinder.findPath({0, 0}, {2, 0}, std::span<GridPoint>{}), -1) << "no room at all";
}

TEST(PathfinderTest, TheResultsLengthBoundsTheSearch) {
  Pathfinder pathfinder(row(0, 5));
  // The path from x = 0 to x = 5 has six points, both ends counted: one buffer fits it exactly,
  // one is a single entry short and one holds half of it.
  std::vector<GridPoint> six(6), five(5), three(3);
  EXPECT_EQ(pathfinder.findPath({0, 0}, {5, 0}, six), 6);
  EXPECT_EQ(pathfinder.findPath({0, 0}, {5, 0}, five), -1) << "the path does not fit";
  // The search stops before it reaches the target: no path, rather than the start alone as a 'path'.
  EXPECT_EQ(pathfinder.findPath({0, 0}, {5, 0}, three), -1);
}

// Both searches get the same six points. The order of the list is the one difference, so it alone
// decides between two detours of equal length.
TEST(PathfinderTest, EqualDetoursAreDecidedByTheAuthoredOrder) {
  // (1, 0) is missing between (0, 0) and (2, 0); the detours through row 1 and row −1 are mirror images.
  std::vector<GridPoint> viaPositive{{0, 1}, {1, 1}}, viaNegative{{0, -1}, {1, -1}};
  // The start stays first and the target last; the two detours swap places between them.
  auto search = [](std::vector<GridPoint> first, std::vector<GridPoint> second) {
    std::vector<GridPoint> points{{0, 0}};
    points.insert(points.end(), first.begin(), first.end());
    points.insert(points.end(), second.begin(), second.end());
    points.push_back({2, 0});
    Pathfinder pathfinder(points);
    std::vector<GridPoint> results(100);
    return found(results, pathfinder.findPath({0, 0}, {2, 0}, results));
  };
  // (0, 1) is listed before (0, -1) here, and the path goes through row 1; the next check swaps
  // the lists and the path changes sides.
  EXPECT_EQ(search(viaPositive, viaNegative), (std::vector<GridPoint>{{0, 0}, {0, 1}, {1, 1}, {2, 0}}));
  EXPECT_EQ(search(viaNegative, viaPositive), (std::vector<GridPoint>{{0, 0}, {0, -1}, {1, -1}, {2, 0}}));
}

TEST(PathfinderTest, EveryPathFoundIsAChainOfValidNeighbours) {
  // The seed is fixed, so runs with one standard library repeat. The standard does not fix how
  // std::shuffle draws its numbers, so another library may produce other grids after the first
  // shuffle; the checks therefore hold for whatever grid comes up.
  std::mt19937 generator(7);
  int pathsFound = 0;
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<GridPoint> points;
    for (int y = -4; y <= 4; ++y)
      for (int x = -4; x <= 4; ++x)
        if (generator() % 100 < 65) points.push_back({x, y});
    if (points.size() < 2) continue;
    // List order settles ties, so shuffling keeps the search from meeting its points only in row
    // order.
    std::shuffle(points.begin(), points.end(), generator);
    Pathfinder pathfinder(points);
    // The two ends are drawn independently and may be the same point, which is why a count of 1 is
    // accepted below.
    GridPoint from = points[generator() % points.size()], to = points[generator() % points.size()];
    std::vector<GridPoint> results(1000);
    int count = pathfinder.findPath(from, to, results);
    // About a third of the tiles are missing, so the ends may be cut off from each other. A
    // failure is skipped, not checked, and the count after the loop keeps the test from passing on
    // skipped trials alone.
    if (count < 0) continue;
    ++pathsFound;
    ASSERT_GE(count, 1);
    EXPECT_EQ(results[0], from);
    EXPECT_EQ(results[static_cast<size_t>(count) - 1], to);
    for (int i = 0; i < count; ++i) {
      EXPECT_NE(std::find(points.begin(), points.end(), results[static_cast<size_t>(i)]), points.end());
      if (i > 0) {
        EXPECT_TRUE(results[static_cast<size_t>(i) - 1].isNeighbour(results[static_cast<size_t>(i)]))
            << "trial " << trial << " step " << i;
      }
    }
  }
  EXPECT_GT(pathsFound, 50);
}

class HexGridPathfindingTest : public EngineTest {};

TEST_F(HexGridPathfindingTest, SearchesTheGridsValidPointsFromTheFirstUseOn) {
  SceneObject& map = createObject("map");
  HexGrid& grid = map.addComponent<HexGrid>();
  HexGridPathfinding& pathfinding = map.addComponent<HexGridPathfinding>();
  std::vector<GridPoint> results(1000);
  // This failed call must not leave an empty pathfinder behind: the same component has to succeed
  // once its grid is set.
  EXPECT_EQ(pathfinding.findPath({0, 0}, {1, 0}, results), -1) << "no grid";
  pathfinding.grid = grid;
  grid.pathfinding = pathfinding;
  grid.validGridPoints = row(0, 3);
  EXPECT_EQ(pathfinding.findPath({0, 0}, {3, 0}, results), 4);
  ASSERT_TRUE(pathfinding.pathfinder);
  EXPECT_EQ(pathfinding.pathfinder->allPoints, row(0, 3));
  // The grid now ends at x = 1, yet (3, 0) is still reached in four points, because the search
  // uses the points taken over at the first successful call. Changing validGridPoints later does
  // not refresh them.
  grid.validGridPoints = row(0, 1);
  EXPECT_EQ(pathfinding.findPath({0, 0}, {3, 0}, results), 4) << "the pathfinder made on first use is kept";
}

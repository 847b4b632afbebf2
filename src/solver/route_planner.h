#pragma once
// The ways an airplane can fly between two airports of a level, found once per level and kept for every trial.
// The game's own grid pathfinder searches the tiles that are clear of the scenery, from the end of the first
// airport's take-off path to the start of the second's landing path; the way is then pulled straight wherever the
// straight line stays clear and over the map. Detours through other tiles give other ways, for when the plain
// one is taken by other airplanes at the time. World units at flight height.
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "routes/grid_point.h"
#include "routes/path_selection.h"

class LevelRun;

// The fixed geometry of a level as the planner sees it, read from a run once.
struct LevelGeometry {
  struct Circle {
    Vec3 position;  // on the ground
    float radius;
  };
  struct AirportWays {
    Vec3 position;
    std::vector<Vec3> takeoff;  // world points, from the dock to the take-off path's end at flight height
    std::vector<Vec3> landing;  // from the landing path's start at flight height to the dock
  };
  std::vector<GridPoint> tiles;  // the grid's valid points, in authored order
  std::unordered_set<GridPoint> map;  // the same, to look up
  std::vector<Circle> scenery;   // static obstacles
  std::vector<AirportWays> airports;
  float flyHeight = PathSelection::defaultFlyHeight;  // where the level's routes are drawn

  static LevelGeometry of(LevelRun& run);
  // The ground under the segment stays `clearance` away from every obstacle.
  bool isClear(Vec3 from, Vec3 to, float clearance) const;
  // Every point of the segment, a unit apart, lies over a tile of the map.
  bool staysOverMap(Vec3 from, Vec3 to) const;
};

struct Way {
  std::vector<Vec3> points;  // the take-off path's end, the turns, the landing path's start
  float length = 0;
};

class RoutePlanner {
 public:
  static constexpr float sceneryClearance = 2.5f;  // an airplane's radius and a margin, on the ground
  static constexpr int mostWays = 4;

  explicit RoutePlanner(LevelGeometry geometry);

  // The ways from airport `from` to airport `to` (indices of the level's airports), the shortest first; empty
  // when no way joins them.
  const std::vector<Way>& ways(int from, int to);
  const LevelGeometry& geometry() const { return geometry_; }

 private:
  std::vector<Vec3> gridWay(GridPoint from, GridPoint to);
  std::vector<Vec3> straightened(const std::vector<Vec3>& points) const;
  GridPoint nearestFreeTile(Vec3 point) const;

  LevelGeometry geometry_;
  std::vector<GridPoint> freeTiles_;
  std::map<std::pair<int, int>, std::vector<Way>> ways_;
};

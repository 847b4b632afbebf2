// The ways between airports: found by the grid pathfinder over the tiles clear of the scenery and pulled straight
// where that stays clear and over the map; none where no tiles join the airports.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "solver/level_run.h"
#include "solver/route_planner.h"
#include "solver_fixture.h"

namespace {
// The level and its run end with this function, so the planner it returns has to work from the
// geometry alone. The run is never stepped, which means the ways belong to the level as it was
// built. The goal of 10 and the 60 seconds only complete the level.
RoutePlanner plannerFor(const char* sceneText) {
  LogCapture quiet;
  FixtureLevel level(sceneText, 10, 60);
  LevelRun run(level.source(), {});
  return RoutePlanner(LevelGeometry::of(run));
}

// A mountain stands on the straight line between Red and Blue.
const char* mountainBetween = R"({
  "map": {"rows": [".....", ".....", ".....", ".....", ".....", "....."]},
  "airports": [
    {"name": "Red", "tile": [2, 1], "yaw": 90, "color": "red", "spawnColors": ["blue"]},
    {"name": "Blue", "tile": [2, 4], "yaw": 90, "color": "blue", "spawnColors": ["red"], "landingSide": "right"}
  ],
  "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"}],
  "obstacles": [{"position": [23.3, 20.2], "radius": 4.5, "model": "mountain"}]
})";

TEST(RoutePlanner, WaysGoAroundTheSceneryAndStayOverTheMap) {
  RoutePlanner planner = plannerFor(mountainBetween);
  const std::vector<Way>& ways = planner.ways(0, 1);
  ASSERT_GE(ways.size(), 2u) << "the plain way and a detour";
  // This repeats the obstacle's position from the scene text, as the 4.5 below repeats its radius.
  // Change them together, or the clearance is measured from the wrong place.
  Vec3 mountain{23.3f, 0, 20.2f};
  const LevelGeometry& map = planner.geometry();
  for (const Way& way : ways) {
    EXPECT_EQ(way.points.front().x, map.airports[0].takeoff.back().x) << "from the take-off path's end";
    EXPECT_EQ(way.points.back().z, map.airports[1].landing.front().z) << "to the landing path's start";
    for (size_t i = 1; i < way.points.size(); ++i)
      for (float t = 0; t <= 1; t += 0.02f) {
        // Points along each leg are tested, not just its corners, because a straight leg between
        // two clear corners can still cut across the mountain or a gap in the map. Steps of 0.02
        // put samples 0.2 apart on a leg 10 long.
        Vec3 p = math::lerpUnclamped(way.points[i - 1], way.points[i], t);
        // Height is dropped on both sides, so this is the distance over the ground: at least 4.5 +
        // 1 = 5.5 from the mountain's centre.
        EXPECT_GE(math::distance(Vec3{p.x, 0, p.z}, Vec3{mountain.x, 0, mountain.z}), 4.5f + 1)
            << "an airplane's radius clear of the mountain";
        EXPECT_TRUE(map.map.count(GridPoint(Vec3{p.x, 0, p.z}))) << "over a tile";
      }
  }
  EXPECT_LE(ways[0].length, ways[1].length) << "the shortest first";
}

TEST(RoutePlanner, NoWayJoinsAirportsOnIslandsApart) {
  RoutePlanner planner = plannerFor(R"({
    "map": {"rows": ["...", "...", "   ", "   ", "...", "..."]},
    "airports": [
      {"name": "Red", "tile": [1, 0], "color": "red", "spawnColors": ["blue"]},
      {"name": "Blue", "tile": [1, 5], "color": "blue", "spawnColors": ["red"]}
    ],
    "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"}]
  })");
  // The blank rows 2 and 3 part the tiles of Red in row 0 from those of Blue in row 5. The answer
  // is an empty list, so code that takes ways[0] has to check for that first. Both directions are
  // asked because ways are looked up by start and destination.
  EXPECT_TRUE(planner.ways(0, 1).empty());
  EXPECT_TRUE(planner.ways(1, 0).empty());
}
}  // namespace

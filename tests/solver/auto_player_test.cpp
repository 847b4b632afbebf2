// The auto player and the solver on small levels: a trial's own touches replay to the same end; two airplanes
// whose shortest ways cross at the same time are kept apart; a level that no route can win is reported with why.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "level/airplane.h"
#include "solver/route_planner.h"
#include "solver/solver.h"
#include "solver/stroke_route.h"
#include "solver/trial.h"
#include "solver_fixture.h"

namespace {
RoutePlanner plannerFor(const LevelSource& source) {
  LogCapture quiet;
  LevelRun run(source, {});
  return RoutePlanner(LevelGeometry::of(run));
}

TEST(AutoPlayer, ATrialsTouchesReplayToTheSameWin) {
  FixtureLevel level(twoAirportsApart, 9, 60);
  RoutePlanner planner = plannerFor(level.source());
  Trial trial = playTrial(level.source(), planner, {});
  ASSERT_TRUE(trial.outcome.won) << trial.outcome.stop;
  EXPECT_GE(trial.strokes.size(), 3u) << "three legs at three passengers a leg";
  Outcome replayed = playReplay(level.source(), {}, Replay::parse(replayLines(trial.strokes, 1.0 / 60)));
  EXPECT_TRUE(replayed.won);
  EXPECT_EQ(replayed.frames, trial.outcome.frames);
  EXPECT_EQ(replayed.secondsLeft, trial.outcome.secondsLeft);
  EXPECT_EQ(replayed.hats, trial.outcome.hats);
}

// Two airplanes wait loaded side by side for airports across from them: mirrored routes that cross in the middle.
const char* crossing = R"({
  "map": {"rows": [".....", ".....", ".....", ".....", ".....", ".....", "....."]},
  "airports": [
    {"name": "Red", "tile": [1, 1], "yaw": 90, "color": "red", "spawnColors": ["yellow"], "spawnRate": 100,
     "initialPassengers": 3},
    {"name": "Green", "tile": [3, 1], "yaw": 90, "color": "green", "spawnColors": ["blue"], "spawnRate": 100,
     "initialPassengers": 3},
    {"name": "Blue", "tile": [1, 5], "yaw": 90, "color": "blue", "spawnColors": ["red"], "spawnRate": 100,
     "landingSide": "right"},
    {"name": "Yellow", "tile": [3, 5], "yaw": 90, "color": "yellow", "spawnColors": ["green"], "spawnRate": 100,
     "landingSide": "right"}
  ],
  "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"},
                {"name": "Gull", "kind": "light", "dockedAt": "Green"}],
  "camera": {"tiltForPortrait": true}
})";

TEST(AutoPlayer, TwoAirplanesWhoseRoutesCrossAreKeptApart) {
  FixtureLevel level(crossing, 6, 60);
  RoutePlanner planner = plannerFor(level.source());
  Trial trial = playTrial(level.source(), planner, {});
  EXPECT_TRUE(trial.outcome.won) << trial.outcome.stop;
  ASSERT_EQ(trial.strokes.size(), 2u);

  // The same two strokes along the shortest ways, one right after the other: the airplanes meet.
  std::vector<Stroke> plain = trial.strokes;
  const LevelGeometry& map = planner.geometry();
  plain[0] = strokeAlong(planner.ways(0, 3)[0], plain[0].points.front(), map.airports[3].position, plain[0].firstFrame);
  plain[1] = strokeAlong(planner.ways(1, 2)[0], plain[1].points.front(), map.airports[2].position, plain[0].lastFrame() + 1);
  Outcome crash = playReplay(level.source(), {}, Replay::parse(replayLines(plain, 1.0 / 60)));
  EXPECT_FALSE(crash.won);
  EXPECT_NE(crash.stop.find("collided"), std::string::npos) << crash.stop;
}

TEST(Solver, ALevelNoRouteCanWinIsReportedNotWonWithTheReason) {
  FixtureLevel level(R"({
    "map": {"rows": ["...", "...", "   ", "   ", "...", "..."]},
    "airports": [
      {"name": "Red", "tile": [1, 0], "color": "red", "spawnColors": ["blue"], "initialPassengers": 3},
      {"name": "Blue", "tile": [1, 5], "color": "blue", "spawnColors": ["red"], "initialPassengers": 3}
    ],
    "airplanes": [{"name": "Sparrow", "kind": "light", "dockedAt": "Red"}]
  })", 5, 60);
  SolverSettings settings;
  settings.budgetSeconds = 20;
  SolveResult result = solveLevel(level.source(), settings);
  EXPECT_FALSE(result.won());
  EXPECT_EQ(result.reason, "Sparrow carries passengers that no route joins Airport Red to an airport of their colour");
}
}  // namespace

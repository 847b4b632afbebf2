// The solver's model of a flight agrees with the game: the route it expects a stroke to become is the route the
// game gives the airplane, and the positions it forecasts along it (with the wind of Crosswinds' middle tiles) are
// the positions the airplane flies through.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "progress/content_catalogue.h"
#include "solver/flight_forecast.h"
#include "solver/level_run.h"
#include "solver/route_planner.h"
#include "solver/stroke_route.h"

namespace {
TEST(FlightForecast, AStrokeBecomesTheRouteExpectedAndIsFlownAsForecast) {
  LogCapture quiet;
  std::optional<LevelSource> source = LevelSource::fromCatalogue("1-2", ContentCatalogue::load());
  ASSERT_TRUE(source);
  LevelRun run(*source, {});
  for (int i = 0; i < 240; ++i) run.step();  // the opening screen has faded
  RoutePlanner planner(LevelGeometry::of(run));
  const std::vector<Way>& ways = planner.ways(0, 1);  // Red to Blue, across the wind
  ASSERT_FALSE(ways.empty());
  Airplane& sparrow = *run.objects()->airplanes[0];
  const LevelGeometry::AirportWays& red = planner.geometry().airports[0];
  const LevelGeometry::AirportWays& blue = planner.geometry().airports[1];
  Stroke stroke = strokeAlong(ways[0], sparrow.transform().position(), blue.position, run.frame() + 1);
  std::vector<Vec3> expected = routeOfStroke(red.takeoff, stroke, blue.landing);
  while (run.frame() < stroke.lastFrame()) {
    run.engine().input().push(*stroke.eventAt(run.frame() + 1));
    run.step();
  }

  const FollowFreePath& follower = *sparrow.followFreePath;
  ASSERT_TRUE(follower.hasPath());
  ASSERT_EQ(follower.pathLength, static_cast<int>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_LT(math::distance(follower.currentPath[i], expected[i]), 2e-3f) << i << ": the touches reach the game through the screen";

  WindField wind(run.grid());
  ASSERT_FALSE(wind.isCalm());
  double step = run.settings().fixedDt;
  Forecast forecast = forecastOf(follower, sparrow.transform().position(), run.engine().clock().time(), step, wind);
  float worst = 0;
  while (follower.hasPath()) {
    run.step();
    worst = std::max(worst, math::distance(forecast.at(run.engine().clock().time()), sparrow.transform().position()));
  }
  EXPECT_LT(worst, 0.25f) << "forecast and flight part";
  EXPECT_NEAR(forecast.end(), run.engine().clock().time(), 2 * step) << "it lands when forecast";
}
}  // namespace

// The planes manager in a small hand-built level, driven by touches: which airplane a stroke belongs to, where a
// route ends (an airport, or the air), the cancel-route target, bending the stroke's end around obstacles,
// crashes between airplanes and at the camera bounds, the wind, and the models airplanes fly.
#include <gtest/gtest.h>

#include <cmath>

#include "level/planes_fixture.h"

namespace {
// `from` moved along +X until its float distance to `to` is exactly `distance`.
Vec3 exactlyAway(Vec3 to, float distance) {
  // Adding the distance can miss it by a rounding error, so x moves one representable float at a
  // time, outwards when too close and inwards when too far. After 1000 steps it returns whatever
  // it has reached, which is why the caller asserts the distance before relying on it.
  Vec3 p = to + Vec3{distance, 0, 0};
  for (int i = 0; i < 1000 && math::distance(p, to) != distance; ++i)
    p.x = std::nextafter(p.x, math::distance(p, to) < distance ? INFINITY : -INFINITY);
  return p;
}
}  // namespace

// The reach is tested on its exact edge. The touch stays at one screen point and the airplanes are
// moved around the flight point beneath it, so no rounding in the projection can blur 10.0 against
// 10.01.
TEST_F(PlanesTest, AStrokeBelongsToTheAirplaneTenUnitsAwayButNotOneHundredthFurther) {
  Airplane& plane = addAirplane({60, 5, 40});
  Airplane& freight = addAirplane({-60, 5, -40}, 90, true);
  start();
  Vec2 screen{500, 300};
  std::optional<Vec3> point = selection->flightPointForScreen(screen);
  ASSERT_TRUE(point);
  // `pathStarted` is read between the two events, while the finger is still down; after the lift
  // it would no longer tell whether this tap had begun a stroke.
  auto tap = [&] {
    engine.input().push(TouchEvent{0, TouchPhase::began, screen});
    frames(1);
    bool started = selection->pathStarted;
    engine.input().push(TouchEvent{0, TouchPhase::ended, screen});
    frames(1);
    return started;
  };

  plane.transform().setPosition(exactlyAway(*point, 10.0f));
  ASSERT_EQ(math::distance(plane.transform().position(), *point), 10.0f);
  EXPECT_TRUE(tap()) << "10.0 units: the stroke starts";
  EXPECT_EQ(listener->started, 1);
  // A tap without any movement still counts as a complete stroke, with one start and one end.
  EXPECT_EQ(listener->ended, 1);

  plane.transform().setPosition(exactlyAway(*point, 10.01f));
  EXPECT_FALSE(tap()) << "10.01 units: no stroke";
  EXPECT_EQ(listener->freight, 0) << "no freight airplane near either";

  // The ordinary airplane is still 10.01 units away, so the freight airplane is the one within
  // reach. `started` staying at 1 shows that neither refused tap opened a stroke.
  freight.transform().setPosition(*point + Vec3{0, 0, 9});
  EXPECT_FALSE(tap());
  EXPECT_EQ(listener->freight, 1) << "a freight airplane 9 units away says why";
  EXPECT_EQ(listener->started, 1);
}

// Follows one route through all its stages: outlined while drawn, joined to the take-off and
// landing paths, handed to the follower on release, undocked, flown and docked.
TEST_F(PlanesTest, AStrokeEndingOnAnAirportTakesOffLandsAndDocksThere) {
  Airport& from = addAirport({0, 0});
  Airport& to = addAirport({4, 0});
  Airplane& plane = addAirplane(from.transform().position(), 90);
  start();
  from.dockAirplane(&plane);
  Vec3 target = to.transform().position();

  // Begins one unit from the docked airplane, well within the 10-unit reach. The finger stays down
  // because the outline, the highlighted airport and the cancel button are cleared again on
  // release.
  stroke(line(from.transform().position() + Vec3{1, 0, 0}, target), false);
  EXPECT_TRUE(to.outline->activeSelf()) << "the airport the stroke ends on is outlined";
  EXPECT_EQ(planes->highlightedAirport.get(), &to);
  EXPECT_EQ(planes->originAirport.get(), &from);
  EXPECT_TRUE(ui->cancelVisible) << "the level controller shows the cancel-route button while drawing";
  // The final path is more than the drawn points: it opens with the origin's take-off path and
  // closes with the target's landing path, so its two ends must match theirs.
  const Multilist& route = selection->finalPath();
  const PointList& landing = *to.landingPath()->worldPoints();
  const PointList& takeoff = *from.takeoffPath()->worldPoints();
  expectNear(route[0], takeoff.front(), 1e-4f, "the route starts on the take-off path");
  expectNear(route[route.count() - 1], landing.back(), 1e-4f, "and snaps onto the landing path");

  touch(TouchPhase::ended, target);
  FollowFreePath& follower = *plane.followFreePath;
  EXPECT_TRUE(follower.hasPath());
  EXPECT_EQ(follower.mode, FollowFreePath::Mode::stopAtEnd);
  EXPECT_TRUE(plane.hasBeenPlayerControlled);
  EXPECT_FALSE(plane.environmentCrashingEnabled) << "a clear route makes it immune to scenery";
  EXPECT_FALSE(to.outline->activeSelf());
  EXPECT_FALSE(ui->cancelVisible);
  // Undocking is checked one frame after the release, once the airplane has had a frame on its new
  // route.
  frames(1);
  EXPECT_EQ(from.dockedPlane(), nullptr) << "undocked when the route starts";

  seconds(12);
  EXPECT_FALSE(follower.hasPath());
  EXPECT_EQ(to.dockedPlane(), &plane) << "docked at the end of the landing path";
  expectNear(plane.transform().position(), target, 1e-3f);
  EXPECT_FALSE(ui->iconOver(plane.object()).has_value());
}

// Two airplanes leave the field and one of them crashes. What separates them is whether a player
// ever steered them, not where they fly.
TEST_F(PlanesTest, AStrokeEndingInTheAirFliesOnInDistressAndCrashesAtTheBoundsOnlyOnceSteered) {
  Airplane& steered = addAirplane({-20, 5, -10}, 90);
  Airplane& scripted = addAirplane({60, 5, 30}, 90);
  start();
  // Sent out of the field by a script, never by the player: leaving the bounds does no harm.
  scripted.followFreePath->setPath(std::vector<Vec3>{{60, 5, 30}, {70, 5, 30}}, FollowFreePath::Mode::continueAfterEnd);

  stroke(line({-19, 0, -10}, {0, 0, -10}));
  FollowFreePath& follower = *steered.followFreePath;
  EXPECT_EQ(follower.mode, FollowFreePath::Mode::continueAfterEnd);
  EXPECT_FALSE(steered.environmentCrashingEnabled);
  // The frame limit turns a route that never ends into a failed assertion instead of a test that
  // hangs.
  for (int i = 0; i < 600 && !follower.pathEnded(); ++i) frames(1);
  ASSERT_TRUE(follower.pathEnded());
  EXPECT_EQ(ui->iconOver(steered.object()), LevelUI::AirplaneIcon::distress);
  EXPECT_TRUE(steered.environmentCrashingEnabled) << "flying on past its route it is vulnerable";
  EXPECT_TRUE(follower.hasPath()) << "and keeps flying";

  // The scripted airplane started 80 units further east, so it is past the edge well before the
  // steered one arrives. That makes its survival meaningful: it has been outside for longer by the
  // time the other crashes.
  for (int i = 0; i < 1200 && steered.object().activeSelf(); ++i) frames(1);
  EXPECT_GT(scripted.transform().position().x, 110) << "the scripted airplane left the field first";
  EXPECT_TRUE(scripted.object().activeSelf());
  ASSERT_FALSE(steered.object().activeSelf()) << "the steered one crashed at the edge";
  EXPECT_GT(steered.transform().position().x, 95);
  EXPECT_EQ(log.count("Level lost: 1-1"), 1);
  EXPECT_TRUE(scene().find("Explosion"));
}

TEST_F(PlanesTest, AStrokeDroppedOnTheCancelRouteButtonIsRefusedAndTheOldRouteStays) {
  Airplane& plane = addAirplane({-20, 5, 0}, 90);
  start();
  stroke(line({-19, 0, 0}, {10, 0, 0}));
  FollowFreePath& follower = *plane.followFreePath;
  ASSERT_TRUE(follower.hasPath());
  // A copy, because the second stroke could change the follower's own array. The length comes from
  // `pathLength`, since the array may hold more entries than the route uses.
  std::vector<Vec3> route(follower.currentPath.begin(), follower.currentPath.begin() + follower.pathLength);

  // Projected at flight height 5, so the button's centre falls on the same screen point as a
  // stroke ending at (30, -30). The rectangle reaches 40 to each side of it.
  Vec3 button = camera->worldToScreenPoint({30, 5, -30});
  ui->cancelRect = Rect{button.x - 40, button.y - 40, 80, 80};
  // The airplane has been flying during the first stroke's later frames, so the second must start
  // from where it is now.
  Vec3 nose = plane.transform().position();
  stroke(line(nose + Vec3{1, 0, 0}, {30, 0, -30}), false);
  EXPECT_TRUE(ui->cancelHighlighted) << "the button lights up under the stroke's end";
  touch(TouchPhase::ended, {30, 0, -30});
  EXPECT_FALSE(ui->cancelHighlighted);
  // The refused stroke reports its end as well: one for the first route, one for this.
  EXPECT_EQ(listener->ended, 2);
  ASSERT_EQ(follower.pathLength, static_cast<int>(route.size())) << "the airplane keeps the route it had";
  for (size_t i = 0; i < route.size(); ++i) expectNear(follower.currentPath[i], route[i], 0, "point " + std::to_string(i));
  EXPECT_EQ(follower.mode, FollowFreePath::Mode::continueAfterEnd);
}

// The obstacle has radius 9 and the check at the end asks for 2 more, so the stroke's end at (26,
// -20), just 10 units from the centre (20, -12), is too close and has to move. The straight last
// leg from (10, 0) would pass about 0.3 units from that centre, so it needs a detour too.
TEST_F(PlanesTest, TheStrokesEndBendsAroundObstaclesWithAtMostThreeMidpoints) {
  Airplane& plane = addAirplane({0, 5, 0}, 90);
  objects->staticColliders = {{{20, 0, -12}, 9}};
  start();
  stroke({{1, 0, 0}, {4, 0, 0}, {7, 0, 0}, {10, 0, 0}, {26, 0, -20}}, false);
  const PointList& path = selection->path();
  // Five touched points and one midpoint. It goes in before the last point, so it is found at
  // index 4.
  ASSERT_EQ(path.size(), 6u) << "one midpoint inserted";
  for (const Vec3& p : path)
    EXPECT_FALSE(objects->pointIsInsideStaticCollider(p, plane.collisionRadius())) << p.x << ", " << p.z;
  expectNear(path[4], {11.47f, 5, -4.29f}, 0.05f, "the midpoint, pushed out towards the stroke");
  // Height is dropped because the path lies at 5 while the obstacle's centre is at 0; the
  // clearance is meant in the ground plane.
  EXPECT_GE(math::distance(Vec3{path.back().x, 0, path.back().z}, Vec3{20, 0, -12}), 9 + 2) << "the end is pushed out";
  EXPECT_FALSE(selection->firstPathWarningIndex.has_value());
  EXPECT_FALSE(planes->currentPathCrashes);
  touch(TouchPhase::ended, {26, 0, -20});
  EXPECT_FALSE(plane.environmentCrashingEnabled);

  // Two overlapping obstacles: three midpoints are not enough, and the stroke is flagged.
  objects->staticColliders = {{{22, 0, -8}, 12}, {{36, 0, -6}, 9}};
  Vec3 nose = plane.transform().position();
  // The centres are about 14 units apart and the radii add up to 21, so no gap is left between the
  // obstacles. Five touched points and three midpoints make the eight expected below.
  stroke({nose + Vec3{1, 0, 0}, nose + Vec3{4, 0, 0}, nose + Vec3{7, 0, 0}, nose + Vec3{10, 0, 0}, {42, 0, -13}}, false);
  EXPECT_EQ(selection->path().size(), 8u) << "three midpoints, then it gives up";
  EXPECT_TRUE(planes->currentPathCrashes);
  EXPECT_EQ(ui->iconOver(plane.object()), LevelUI::AirplaneIcon::danger);
  EXPECT_EQ(ribbon->meshRenderer->sharedMaterial(), warning);
  EXPECT_EQ(tube->meshRenderer->sharedMaterial(), warning);
  touch(TouchPhase::ended, {42, 0, -13});
  EXPECT_TRUE(plane.environmentCrashingEnabled) << "a colliding route leaves the airplane vulnerable";
  EXPECT_EQ(ui->iconOver(plane.object()), LevelUI::AirplaneIcon::danger) << "the warning stays while it flies it";
}

// The parameter is `oneImmune`: false lets both airplanes crash, true switches crashing off for
// the eastern one.
class MeetingTest : public PlanesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MeetingTest, AirplanesThatMeetCrashBothUnlessOneCannotCrash) {
  bool oneImmune = GetParam();
  Airplane& west = addAirplane({-30, 5, 0}, 90);
  Airplane& east = addAirplane({30, 5, 0}, 270);
  // Set on one airplane only, yet both must survive: a meeting needs two airplanes that can crash.
  east.airplaneCrashingEnabled = !oneImmune;
  start();
  // Both positions are read before any stroke. The western airplane sets off while the eastern
  // stroke is still being drawn, so the meeting point shifts a little from x = 0, which the
  // tolerance of 1.5 allows for.
  Vec3 w = west.transform().position(), e = east.transform().position();
  // The drawn routes stop at x = -5 and x = 5, ten units short of each other, so the airplanes
  // meet while flying on past their ends.
  stroke(line(w + Vec3{1, 0, 0}, w + Vec3{25, 0, 0}));
  stroke(line(e - Vec3{1, 0, 0}, e - Vec3{25, 0, 0}));
  seconds(8);
  if (!oneImmune) {
    EXPECT_FALSE(west.object().activeSelf());
    EXPECT_FALSE(east.object().activeSelf());
    EXPECT_EQ(log.count("Level lost: 1-1"), 1);
    // Asserted rather than expected, because `back()` on an empty list would be undefined.
    ASSERT_FALSE(movement->focusRequests().empty());
    EXPECT_EQ(movement->focusRequests().back().priority, 100);
    EXPECT_EQ(movement->focusRequests().back().requester, planes->id());
    EXPECT_NEAR(movement->focusRequests().back().target.x, 0, 1.5f) << "the crash is shown where they met";
    EXPECT_TRUE(scene().find("Explosion"));
  } else {
    EXPECT_TRUE(west.object().activeSelf());
    EXPECT_TRUE(east.object().activeSelf());
    // Passing the other airplane's starting point proves that they went all the way through and
    // did not merely avoid each other.
    EXPECT_LT(east.transform().position().x, w.x) << "they flew through each other";
    EXPECT_EQ(log.count("Level lost"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(CrashSwitch, MeetingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OneCannotCrash" : "BothCanCrash"; });

// Checks the wind twice: in flight over a windy tile, then directly through the factor function.
// The airplanes use separate rows so that they cannot meet.
TEST_F(PlanesTest, WindSpeedsAirplanesUpAndSlowsThemDownByHeading) {
  // Row 0 and row 2, windy at column 2 with the wind at rotation 0 (north).
  for (int x = 0; x < 5; ++x) {
    addTile({x, 0}, x == 2);
    addTile({x, 2}, x == 2);
  }
  Vec3 row0 = GridPoint(0, 0).worldPoint(), row2 = GridPoint(4, 2).worldPoint();
  Airplane& eastbound = addAirplane(row0 + Vec3{0, 5, 0}, 90);   // heading 90: 180 against the wind
  Airplane& westbound = addAirplane(row2 + Vec3{0, 5, 0}, 270);  // heading 270: with the wind
  start();
  // At 200 units the route runs far beyond the five tiles, so its end does not affect the speed
  // while samples are taken.
  eastbound.followFreePath->setPath(std::vector<Vec3>{eastbound.transform().position(), eastbound.transform().position() + Vec3{200, 0, 0}},
                                    FollowFreePath::Mode::stopAtEnd);
  westbound.followFreePath->setPath(std::vector<Vec3>{westbound.transform().position(), westbound.transform().position() - Vec3{200, 0, 0}},
                                    FollowFreePath::Mode::stopAtEnd);
  struct Sample {
    Airplane* airplane;
    float windyX;
    float expected;
    std::vector<float> seen;
  };
  Sample samples[] = {{&eastbound, GridPoint(2, 0).worldPoint().x, 0.5f, {}}, {&westbound, GridPoint(2, 2).worldPoint().x, 2.0f, {}}};
  for (int i = 0; i < 300; ++i) {
    frames(1);
    for (Sample& s : samples) {
      float x = s.airplane->transform().position().x;
      bool overWind = std::fabs(x - s.windyX) < 4;  // well inside the tile
      // Distances from 4 to 8 fall into neither check, which keeps the crossing of the tile's edge
      // out of the results.
      bool offWind = std::fabs(x - s.windyX) > 8 && std::fabs(x - s.windyX) < 30;
      if (overWind) s.seen.push_back(s.airplane->followFreePath->speedModifier);
      if (offWind) {
        EXPECT_FLOAT_EQ(s.airplane->followFreePath->speedModifier, 1);
      }
    }
  }
  for (Sample& s : samples) {
    // Without this an airplane that never reached the windy tile would pass, because the loop
    // below would have nothing to check.
    ASSERT_FALSE(s.seen.empty());
    for (float factor : s.seen) EXPECT_NEAR(factor, s.expected, 1e-3f);
  }
  struct Case {
    float heading, windRotation, factor;
  };
  // The full factor of 2 comes at a heading 270 degrees on from the wind rotation: 0 gives 270,
  // and 120 gives 390, which is 30. Opposite to that it is 0.5, and at right angles 1.25, halfway
  // between.
  for (Case c : {Case{270, 0, 2}, Case{90, 0, 0.5f}, Case{0, 0, 1.25f}, Case{180, 0, 1.25f}, Case{30, 120, 2}})
    EXPECT_NEAR(PlanesManager::windSpeedFactor(c.heading, c.windRotation), c.factor, 1e-3f) << c.heading;
}

TEST_F(PlanesTest, AirplanesFlyTheEquippedModelsAndFreightTheDefaults) {
  SaveGameHandler& saves = engine.shared<SaveGameHandler>();
  const AirplaneInfo* heavy = saves.airplaneWithId("albatross");
  // Equipped before `start()`, as are the kinds and the override, because the models are already
  // in place after the first frame.
  saves.getSaveGame().selectedHeavyAirplane = heavy;
  Airplane& light = addAirplane({-10, 5, 0});
  Airplane& big = addAirplane({10, 5, 0});
  big.kind = Airplane::Kind::Heavy;
  Airplane& custom = addAirplane({10, 5, 20});
  custom.overrideInstance = airplaneModel(saves.airplaneWithId("swift"));
  Airplane& freight = addAirplane({-10, 5, 20}, 90, true);
  // Heavy like `big`, so the equipped heavy model would be a candidate. The expectation below
  // shows that freight takes the default heavy one instead.
  freight.kind = Airplane::Kind::Heavy;
  saves.getSaveGame().difficultyTimescale = 0.7f;
  start();
  // Guards the pointers, since `custom` is dereferenced below.
  ASSERT_TRUE(light.instanceInfo() && big.instanceInfo() && custom.instanceInfo() && freight.instanceInfo());
  EXPECT_EQ(light.instanceInfo(), lightModel);
  EXPECT_EQ(big.instanceInfo(), heavy);
  EXPECT_EQ(custom.instanceInfo()->airplaneId, "swift");
  EXPECT_EQ(freight.instanceInfo(), saves.defaultHeavyAirplane);
  EXPECT_FLOAT_EQ(big.followFreePath->speed, 3.0f * heavy->speed + 5);
  EXPECT_FLOAT_EQ(selection->difficultyTimescale, 0.7f) << "the level's base time scale";
  // 0.49 is 0.7 times 0.7, so the clock runs slower than the difficulty setting alone would make
  // it.
  EXPECT_NEAR(engine.clock().timeScale(), 0.49f, 1e-6f);
}

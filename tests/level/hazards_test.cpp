// Level hazards as a level builds them from its scene file: what each does to airplanes, how pausing holds it,
// and the faults of their entries.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/physics/collider.h"
#include "level/airplane_trigger.h"
#include "level/hazards/air_gate.h"
#include "level/hazards/storm_cloud.h"
#include "level/hazards/tesla_coil.h"
#include "level/hazards/tornado.h"
#include "level/hazards/volcano.h"
#include "level/hazards/wind_events.h"
#include "level/planes_manager.h"
#include "level_fixture.h"
#include "routes/follow_free_path.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"

namespace {
// The two-airport row with one airplane in the air and the given hazard blocks.
std::string withHazards(const std::string& blocks) {
  // The blocks are spliced in as the last members of the scene object, so they must be whole
  // members without a trailing comma; the closing brace is added here. Both airports have
  // passenger spawning off, which leaves the hazard under test as the main thing happening.
  return R"({"map": {"rows": ["....."]},
    "airports": [{"name": "Red", "tile": [0, 0], "color": "red", "spawnPassengers": false},
                 {"name": "Blue", "tile": [4, 0], "color": "blue", "spawnPassengers": false}],
    "airplanes": [{"name": "Gull", "position": [20, 5, 0]}],
    "camera": {"landscape": [40, 50, -20]}, )" + blocks + "}";
}

// A wrong count is reported but does not stop the caller. With none found, at(0) throws and ends
// the test instead of reading past the end; with several, the first one found is returned.
template <class T>
T& only(Scene& scene) {
  std::vector<T*> found = scene.findObjectsOfType<T>();
  EXPECT_EQ(found.size(), 1u);
  return *found.at(0);
}
}  // namespace

class HazardsTest : public LevelTest {
 protected:
  // Flies the airplane along a long straight route so hazards have a route to end.
  void fly(Airplane& airplane, Vec3 way = {200, 0, 0}) {
    // The route starts where the airplane is now, and way is an offset from there, not a
    // destination: from x = 20 the default leads to x = 220.
    Vec3 p = airplane.transform().position();
    airplane.followFreePath->setPath({p, p + way}, FollowFreePath::Mode::stopAtEnd);
  }
};

TEST_F(HazardsTest, ATornadoHoldsAnAirplaneOnceForTwoUnpausedSecondsThenThrowsItOnWithItsRouteEnded) {
  BuiltLevel built = build(withHazards(R"("tornadoes": [{"path": [[1, 0], [3, 0]], "speed": 0.01}])"));
  frames(2);
  Airplane& gull = *built.airplanes.at("Gull");
  fly(gull);
  // The trigger is fired by hand, so the two seconds are counted from a known moment and not from
  // whenever the two bodies would meet.
  AirplaneTrigger& trigger = *only<TornadoCollider>(scene()).trigger;
  ASSERT_TRUE(trigger.trigger(gull));
  trigger.trigger(gull);  // touching the body again while held
  EXPECT_EQ(gull.followFreePath->disables(), 1) << "one disable, not two";
  EXPECT_EQ(gull.object().getComponents<FollowTornado>().size(), 1u);
  EXPECT_EQ(log.count("Tornado caught: Gull"), 1);
  // Unpaused time adds up to 1 + 0.9 = 1.9 s at the first check, just short of the two seconds,
  // and to 2.1 s at the second. Had the paused second counted, the airplane would have been let go
  // before the first check.
  seconds(1);
  built.objects->setPaused(true);
  seconds(1);
  built.objects->setPaused(false);
  seconds(0.9);
  EXPECT_TRUE(gull.object().getComponent<FollowTornado>()) << "a paused second does not count";
  seconds(0.2);
  EXPECT_FALSE(gull.object().getComponent<FollowTornado>());
  // The count must be back at zero, or the airplane would still be unable to follow a route after
  // the throw.
  EXPECT_EQ(gull.followFreePath->disables(), 0);
  EXPECT_TRUE(gull.hasBeenPlayerControlled);
  // fly() set stopAtEnd, so this mode can only come from the throw.
  EXPECT_EQ(gull.followFreePath->mode, FollowFreePath::Mode::continueAfterEnd);
  EXPECT_TRUE(log.contains("Tornado threw: Gull"));
}

TEST_F(HazardsTest, AnAirplaneThatCrashesWhileHeldIsNotThrown) {
  // No speed is given here, as the test depends only on the catch and the crash, not on where the
  // tornado goes.
  BuiltLevel built = build(withHazards(R"("tornadoes": [{"path": [[1, 0], [3, 0]]}])"));
  frames(2);
  Airplane& gull = *built.airplanes.at("Gull");
  only<TornadoCollider>(scene()).trigger->trigger(gull);
  built.routeDrawing.planes->crashAirplane(gull, "flew into a test");
  // Longer than the two seconds of a hold, so a throw that was still pending would have been
  // logged by now.
  seconds(2.5);
  EXPECT_FALSE(log.contains("Tornado threw"));
}

TEST_F(HazardsTest, ATeslaCoilFirstChargesAtItsIntervalPlusOffsetAndItsRingEndsTheRoutesItReaches) {
  // Equal minimum and maximum take the chance out of the interval, which makes exact times
  // testable: the first charge at 30 + 5 = 35 s, the shot 2 s of charging later at 37 s. The
  // offset delays the first charge only.
  BuiltLevel built = build(withHazards(
      R"("teslaCoils": [{"position": [-10, 0], "fireIntervalMin": 30, "fireIntervalMax": 30, "timeOffset": 5,
                         "chargeTime": 2, "growTime": 10, "maxScale": 200}])"));
  frames(1);
  TeslaCoil& coil = only<TeslaCoil>(scene());
  Airplane& gull = *built.airplanes.at("Gull");
  while (!log.contains("Tesla coil charging")) frames(1);
  EXPECT_NEAR(engine.clock().time(), 35, 0.02);
  // 30 s of interval plus 2 s of charging. The offset of 5 s is not added again.
  EXPECT_NEAR(coil.fireCountdown, 32, 0.02) << "the next charge: the interval and the charge";
  while (!log.contains("Tesla coil fired")) frames(1);
  EXPECT_NEAR(engine.clock().time(), 37, 0.05);
  // The ring grows 10 units a second; the airplane, 30 units out, flies towards the coil: they meet in 1.5 s.
  fly(gull, {-200, 0, 0});
  // The gap of 30 units closes at 20 a second, 10 from the ring and 10 from the airplane. After
  // one second about 10 units are left and the route must still run; after two the ring has passed
  // the airplane. Checking on both sides of 1.5 s shows that it is the ring's reach that ends the
  // route, not the shot itself.
  seconds(1);
  EXPECT_FALSE(gull.followFreePath->pathEnded()) << gull.transform().position().x;
  seconds(1);
  EXPECT_TRUE(gull.followFreePath->pathEnded()) << gull.transform().position().x;
  EXPECT_EQ(gull.followFreePath->mode, FollowFreePath::Mode::continueAfterEnd);
  EXPECT_EQ(log.count("Tesla ring struck: Gull"), 1) << "an ended route is not ended again";
}

TEST_F(HazardsTest, AVolcanoSendsABlobAtOnceAndForgetsBlobsAsTheyGo) {
  build(withHazards(R"("volcanoes": [{"tile": [2, 0], "spawnInterval": 3}])"));
  frames(2);
  AquaVolcano& volcano = only<AquaVolcano>(scene());
  ASSERT_EQ(volcano.blobs.size(), 1u) << "the first blob in the first frame";
  LavaBlob& first = *volcano.blobs[0];
  // Still short of the 3 s interval, so the first blob is alone and about half grown: 2.5 / 5 =
  // 0.5.
  seconds(2.5);
  EXPECT_NEAR(first.transform().localScale().x, 2.5f / 5, 0.05f) << "it grows for five seconds";
  first.object().destroy();
  // This passes the 3 s mark, where the second blob is due. The list holds one entry again only if
  // the destroyed blob was dropped; otherwise it would hold two. The reference to the first blob
  // must not be used from here on.
  seconds(1);
  EXPECT_EQ(volcano.blobs.size(), 1u) << "the gone blob is dropped when the next comes";
  // The scene is searched as well, since a list of one would not show a stray blob that the
  // volcano had lost track of.
  EXPECT_EQ(scene().findObjectsOfType<LavaBlob>().size(), 1u);
  EXPECT_EQ(volcano.blobs[0]->object().layer(), layers::obstacles);
}

TEST_F(HazardsTest, WindEventsSwitchTheirTilesInTurnAndLoopWithTheTimeCarriedOver) {
  BuiltLevel built = build(withHazards(R"("windEvents": [
      {"tiles": [[1, 0], [2, 0]], "loopEvents": true,
       "events": [{"afterDelay": 1, "setWinds": true, "direction": "south"}, {"afterDelay": 2, "setWinds": false}]},
      {"tiles": [[3, 0]], "events": []}])"));
  HexTile& tile = *built.grid->tileAtPoint(GridPoint(1, 0));
  // Each delay counts from the event before it, so the wind turns on at 1 s, off at 3 s and, after
  // the loop, on again at 4 s. The checks fall at 1.05, 3.05 and 4.05 s. That narrow margin is why
  // leftover time has to be carried over: time lost at each event would add up and make the later
  // checks fail.
  seconds(1.05);
  EXPECT_TRUE(tile.hasWind);
  EXPECT_EQ(tile.windDirection, Direction::south);
  seconds(2);
  EXPECT_FALSE(tile.hasWind);
  seconds(1);
  EXPECT_TRUE(tile.hasWind) << "the loop begins again";
  EXPECT_FALSE(built.grid->tileAtPoint(GridPoint(3, 0))->hasWind) << "an empty list does nothing";
}

TEST_F(HazardsTest, AnAirGatesDoorFollowsItsBlendShapeAndItsTriggerClosesIt) {
  build(withHazards(R"("airGates": [{"tile": [2, 0], "openOnStart": true, "duration": 1,
                                      "triggers": [{"tile": [1, 0], "action": "close"}]}])"));
  // The movement takes 1 s, so after 1.2 s the door is at rest and its height can be compared with
  // an end position. The same holds for the closing below.
  seconds(1.2);
  Airgate& gate = only<Airgate>(scene());
  AirgateCollider& door = only<AirgateCollider>(scene());
  EXPECT_TRUE(gate.isOpen);
  EXPECT_NEAR(door.transform().localPosition().y, door.hiddenPosition.y, 0.01f) << "open: out of the way";
  // The gate's close trigger is the only AirplaneTrigger in this scene, and it is fired without
  // naming an airplane.
  only<AirplaneTrigger>(scene()).trigger();
  seconds(1.2);
  EXPECT_FALSE(gate.isOpen);
  EXPECT_NEAR(door.transform().localPosition().y, door.visiblePosition.y, 0.01f) << "closed: in the passage";
  EXPECT_EQ(door.object().layer(), layers::obstacles);
}

TEST_F(HazardsTest, AStormCloudBeginsItsRunsSevenOrTenSecondsApartAndStrikesWithItsColliderLive) {
  build(withHazards(R"("stormClouds": [{"position": [-30, 0], "triggerInterval": 10, "triggerIntervalRandomDelta": 3,
                                         "duration": 4}])"));
  frames(1);
  CloudColorShiftAnimation& cloud = only<CloudColorShiftAnimation>(scene());
  // A run's start is the frame in which isPlaying() turns from false to true. Runs last 4 s and
  // begin at least 7 s apart, so there is a pause between them in which the flag can fall.
  std::vector<double> starts;
  bool colliderSeen = false;
  bool wasPlaying = false;
  // The frame limit turns a cloud that never starts into a failed count below instead of an
  // endless loop.
  for (int frame = 0; frame < 60 * 60 && starts.size() < 6; ++frame) {
    frames(1);
    if (cloud.isPlaying() && !wasPlaying) starts.push_back(engine.clock().time());
    wasPlaying = cloud.isPlaying();
    // Sampled every frame and kept once seen, because the collider is live only briefly within a
    // run.
    colliderSeen |= cloud.collider->activeSelf();
  }
  ASSERT_EQ(starts.size(), 6u) << cloud.timeCountdown << " " << cloud.held;
  for (size_t i = 1; i < starts.size(); ++i) {
    double gap = starts[i] - starts[i - 1];
    // The random delta is taken whole or not at all: 10 - 3 = 7 or 10, and a gap of 8.5 would
    // fail.
    EXPECT_TRUE(std::abs(gap - 7) < 0.05 || std::abs(gap - 10) < 0.05) << gap;
  }
  EXPECT_TRUE(colliderSeen);
  // The loop stopped in the frame the sixth run began, before its strike, so the collider must be
  // off here.
  EXPECT_FALSE(cloud.collider->activeSelf()) << "only for the strike";
  EXPECT_EQ(log.count("Lightning struck"), 5) << "once a run (the last run still going)";
}

TEST_F(HazardsTest, FaultyHazardEntriesNameTheirFieldAndCause) {
  struct Case {
    std::string blocks, message;
  };
  // Each entry has one fault, and its message names the path to the field, with indexes for list
  // members. The last one misspells the block's own name, which must be refused and not silently
  // ignored.
  for (const Case& c : std::vector<Case>{
           {R"("tornadoes": [{"path": [[1, 0]]}])", "tornadoes[0].path: needs two tiles or more"},
           {R"("tornadoes": [{"path": [[1, 0], [9, 9]]}])", "tornadoes[0].path[1]: is not a tile of the map"},
           {R"("teslaCoils": [{"tile": [2, 0], "fireIntervalMin": 30, "fireIntervalMax": 20}])",
            "teslaCoils[0].fireIntervalMax: must not be below fireIntervalMin"},
           {R"("teslaCoils": [{"tile": [2, 0], "growTime": 0}])", "teslaCoils[0].growTime: must be above 0"},
           {R"("volcanoes": [{"position": [3, 3], "spawnInterval": -1}])", "volcanoes[0].spawnInterval: must be above 0"},
           {R"("windEvents": [{"tiles": [[1, 0]], "events": [{"direction": "up"}]}])",
            "windEvents[0].events[0].direction: expected north"},
           {R"("windEvents": [{"tiles": [[1, 0]], "loopEvents": true, "events": [{"afterDelay": 0}]}])",
            "windEvents[0].events: a looping list needs a delay above 0"},
           {R"("airGates": [{"tile": [2, 0], "triggers": [{"tile": [1, 0], "action": "slam"}]}])",
            "airGates[0].triggers[0].action: expected open, close or toggle"},
           {R"("stormClouds": [{"tile": [2, 0], "triggerInterval": 4, "duration": 4}])",
            "stormClouds[0].triggerInterval: less triggerIntervalRandomDelta must be longer than duration"},
           {R"("tornados": [])", "tornados: is no member of a level scene"},
       }) {
    // Parsing alone has to find the fault; no level is built. An accepted entry is recorded as a
    // failure and the remaining cases still run.
    try {
      LevelScene::parse(withHazards(c.blocks), "scenes/broken.json", colors());
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "scenes/broken.json");
      // Only a part of the message is compared, so an expected text may stop early, as "expected
      // north" does.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

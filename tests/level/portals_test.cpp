// Portal pairs: an airplane flying into one end comes out of the other with its route ended, at its own scale,
// is not sent straight back, and other objects go through at their own height.
#include "level/airplane_trigger.h"
#include "level/pieces/move_airplane_on_trigger.h"
#include "level_fixture.h"

namespace {
// Three rows of nine tiles. The sparrow flies east along the first row through A; B stands two rows up and lets
// things out heading west.
const char* portalScene = R"({
  "map": {"rows": [".........", ".........", "........."]},
  "airplanes": [{"name": "Sparrow", "position": [0, 5, 0], "yaw": 90, "initialRoute": {"target": [8, 0]}}],
  "portals": [{"a": {"tile": [2, 0], "exitYaw": 90}, "b": {"tile": [6, 2], "exitYaw": 270}, "delay": 1}]
})";
}  // namespace

// Each test calls `make()` itself and then works with the two portal ends. `sparrow()` looks the
// airplane up by name in the built level, so it is valid only after that.
class PortalTest : public LevelTest {
 protected:
  void make() {
    built = build(portalScene);
    // Ends are told apart by object name: "A" fills `a` and any other name fills `b`, which works
    // because the scene has a single pair.
    for (MoveAirplaneOnTrigger* end : scene().findObjectsOfType<MoveAirplaneOnTrigger>())
      (end->object().name() == "A" ? a : b) = end;
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
  }
  Airplane& sparrow() { return *built.airplanes.at("Sparrow"); }

  BuiltLevel built;
  MoveAirplaneOnTrigger* a = nullptr;
  MoveAirplaneOnTrigger* b = nullptr;
};

TEST_F(PortalTest, AnAirplaneFlyingInComesOutOfThePartnerWithItsRouteEndedAndItsOwnScale) {
  make();
  sparrow().transform().setLocalScale(Vec3{1.5f});
  // Timed to fall inside the passage: long enough for the sparrow to reach A, but with the
  // one-second delay not yet over, so it is still inactive.
  seconds(2.5);
  ASSERT_EQ(log.count("Portal: Sparrow from A to B"), 1);
  EXPECT_FALSE(sparrow().object().activeSelf()) << "on its way";
  seconds(3);
  ASSERT_TRUE(sparrow().object().activeSelf());
  Vec3 exit = b->transform().position();
  Vec3 at = sparrow().transform().position();
  EXPECT_NEAR(at.y, 5, 0.01f) << "at its flight height";
  // The airplane's height is dropped, so the 25 units measure how far it has flown from B and not
  // how high it is.
  EXPECT_LT(math::distance(Vec3{at.x, 0, at.z}, exit), 25.0f) << "out of B, flying on";
  EXPECT_LT(at.x, exit.x) << "heading west, the way B lets things out";
  EXPECT_LT(sparrow().transform().forward().x, -0.99f);
  EXPECT_EQ(sparrow().transform().localScale(), Vec3{1.5f}) << "grown back to its own size";
  FollowFreePath& follower = *sparrow().followFreePath;
  EXPECT_TRUE(follower.pathEnded()) << "its route ended at the portal";
  EXPECT_EQ(follower.mode, FollowFreePath::Mode::continueAfterEnd);
  EXPECT_TRUE(sparrow().environmentCrashingEnabled);
  EXPECT_TRUE(sparrow().hasBeenPlayerControlled);
}

TEST_F(PortalTest, AnAirplaneJustOutIsNotSentBackButIsOnItsNextPass) {
  make();
  // The same 5.5 seconds as the 2.5 and 3 of the test before, so the airplane is out and already
  // clear of B.
  seconds(5.5);
  ASSERT_TRUE(sparrow().object().activeSelf());
  EXPECT_EQ(log.count("Portal: "), 1) << "B's mouth let it out without sending it back";
  EXPECT_EQ(b->incomingAirplane.get(), nullptr) << "it has passed B's mouth";
  // Fires B's trigger by hand instead of flying the airplane round again. The log is read without
  // running another frame, so the transfer must be accepted at once.
  b->trigger->trigger(sparrow());
  EXPECT_EQ(log.count("Portal: Sparrow from B to A"), 1);
}

TEST_F(PortalTest, OtherObjectsGoThroughAtTheirOwnHeightTurnedRound) {
  make();
  SceneObject& balloon = createObject("Balloon");
  // Height 7 differs from the airplanes' 5, so a transfer that forced flight height would show up.
  // It faces east and has to come out facing west.
  balloon.transform().setPositionAndRotation(a->transform().position() + Vec3{0, 7, 0}, math::euler(0, 90, 0));
  balloon.transform().setLocalScale(Vec3{0.8f});
  a->transferObject(balloon);
  seconds(3);
  EXPECT_EQ(log.count("Portal: Balloon from A to B"), 1);
  ASSERT_TRUE(balloon.activeSelf());
  Vec3 exit = b->transform().position();
  EXPECT_NEAR(math::distance(balloon.transform().position(), exit + Vec3{0, 7, 0}), 0, 0.01f);
  EXPECT_LT(balloon.transform().forward().x, -0.99f) << "facing the way B lets things out";
  EXPECT_EQ(balloon.transform().localScale(), Vec3{0.8f});
  // Nothing has moved the balloon since it came out, so it still stands in B's mouth, where a
  // return must be refused.
  b->transferObject(balloon);
  EXPECT_EQ(log.count("Portal: Balloon from B to A"), 0) << "just out of B: B does not send it back";
}

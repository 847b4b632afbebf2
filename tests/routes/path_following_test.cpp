// Path following: free paths in both end modes, cutting a path short, grid paths, rings and walkers.
#include "anim/rotation_animation.h"
#include "routes/follow_free_path.h"
#include "routes/follow_path.h"
#include "routes/multilist.h"
#include "routes/travel_between_points.h"
#include "routes/walk_towards_point.h"
#include "support/engine_fixture.h"

namespace {
// One component takes the callbacks of all three kinds of mover and just counts them, so a test
// can tell a missed call from a repeated one.
class PathLog : public Component, public FollowFreePath::Callback, public FollowPath::Callback,
                public WalkTowardsPoint::Callback {
 public:
  int started = 0, moves = 0, ended = 0, gridEnded = 0, walked = 0;
  void pathStarted(FollowFreePath&) override { ++started; }
  void updatedPosition(FollowFreePath&) override { ++moves; }
  void pathEnded(FollowFreePath&) override { ++ended; }
  void didEndPath(FollowPath&) override { ++gridEnded; }
  void finishedWalking(WalkTowardsPoint&) override { ++walked; }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

class FollowFreePathTest : public EngineTest {
 protected:
  FollowFreePathTest() {
    SceneObject& o = createObject("airplane");
    follower = &o.addComponent<FollowFreePath>();
    follower->speed = 6;  // 0.1 units a frame
    listener = &createObject("listener").addComponent<PathLog>();
    follower->addCallback(*listener);
  }
  FollowFreePath* follower = nullptr;
  PathLog* listener = nullptr;
};

TEST_F(FollowFreePathTest, StopAtEndSettlesOnTheLastPointAndEndsOnce) {
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}}, FollowFreePath::Mode::stopAtEnd);
  EXPECT_EQ(listener->started, 1);
  EXPECT_EQ(listener->moves, 0) << "nothing moves before the next frame";
  // At 0.1 units a frame the 2 units take 20 frames. The 10 frames more would show an overshoot or
  // a second end call.
  frames(30);
  expectNear(follower->transform().position(), {0, 0, 2});
  EXPECT_EQ(listener->ended, 1);
  EXPECT_FALSE(follower->hasPath());
  EXPECT_TRUE(follower->pathEnded());
  int moves = listener->moves;
  frames(5);
  EXPECT_EQ(listener->moves, moves) << "a path given up moves no more";
}

TEST_F(FollowFreePathTest, ContinueAfterEndFliesOnAlongTheLastSegment) {
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, FollowFreePath::Mode::continueAfterEnd);
  // The path is 1 + 1 units long, so the last point is reached on frame 20. The end is told here
  // although the path stays in use.
  frames(20);
  EXPECT_EQ(listener->ended, 1) << "told when the last point was reached";
  frames(30);
  EXPECT_EQ(listener->ended, 1);
  EXPECT_TRUE(follower->hasPath());
  expectNear(follower->transform().position(), {1, 0, 4}, 1e-2f);  // 5 units flown, 3 of them past the end
  EXPECT_GT(glm::dot(follower->transform().forward(), Vec3{0, 0, 1}), 0.99f) << "heading along the last segment";
}

TEST_F(FollowFreePathTest, ALongStepPassesSeveralPointsAndCarriesTheRemainder) {
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                    FollowFreePath::Mode::stopAtEnd);
  // Called directly, without a frame: 2.5 units pass the points at 1 and 2 and leave 0.5 on the
  // segment from index 2. The listener hears of one move, not one for each point passed.
  follower->move(2.5f);
  EXPECT_EQ(follower->currentIndex(), 2);
  EXPECT_NEAR(follower->progress, 0.5f, 1e-5f);
  expectNear(follower->transform().position(), {2.5f, 0, 0});
  EXPECT_EQ(listener->moves, 1);
}

TEST_F(FollowFreePathTest, CuttingShortAtTheFirstPointKeepsTwoFlattenedPoints) {
  follower->setPath(std::vector<Vec3>{{0, 1, 0}, {0, 2, 4}, {0, 3, 8}}, FollowFreePath::Mode::stopAtEnd);
  // The follower still stands at index 0, so the cut keeps points 0 and 1 and puts both at height
  // 5. Made level, that segment is 4 units long.
  follower->endPathAtCurrentPoint(true, 5);
  // In the stopping mode the follower would stay at z = 4. Here 60 frames cover 6 units, 2 of them
  // past the kept segment.
  follower->mode = FollowFreePath::Mode::continueAfterEnd;
  EXPECT_EQ(follower->pathLength, 2);
  EXPECT_EQ(follower->currentPath[0].y, 5);
  EXPECT_EQ(follower->currentPath[1].y, 5);
  EXPECT_EQ(listener->ended, 0) << "cutting short tells nobody";
  frames(60);
  Vec3 p = follower->transform().position();
  EXPECT_NEAR(p.y, 5, 1e-4f);
  EXPECT_NEAR(p.z, 6, 0.05f) << "it goes on along the first segment";
}

TEST_F(FollowFreePathTest, DisablesHoldItAndAnEmptyMultilistIsRefused) {
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}}, FollowFreePath::Mode::stopAtEnd);
  follower->setDisables(1);
  frames(10);
  EXPECT_EQ(listener->moves, 0);
  follower->setDisables(0);
  frames(10);
  EXPECT_EQ(listener->moves, 10);
  // A refused path leaves the current one in place: the start count stays at 1 and the length at
  // 2, both from the first setPath.
  follower->setPath(Multilist(), FollowFreePath::Mode::continueAfterEnd);
  EXPECT_TRUE(log.contains("Empty path on airplane"));
  EXPECT_EQ(listener->started, 1);
  EXPECT_EQ(follower->pathLength, 2);
}

TEST_F(FollowFreePathTest, PointInFrontExtrapolatesPastTheEnd) {
  follower->setPath(std::vector<Vec3>{{0, 0, 0}, {0, 0, 4}}, FollowFreePath::Mode::stopAtEnd);
  follower->move(1);
  // 1 unit flown plus 20 ahead is z = 21, though the path ends at 4 and its mode is to stop there.
  expectNear(follower->pointInFront(20), {0, 0, 21});
}

class FollowPathTest : public EngineTest {
 protected:
  FollowPathTest() {
    follower = &createObject("airplane").addComponent<FollowPath>();
    listener = &createObject("listener").addComponent<PathLog>();
    follower->setCallback(listener);
  }
  FollowPath* follower = nullptr;
  PathLog* listener = nullptr;
};

TEST_F(FollowPathTest, TwoPointsTakeOffHalfAnEdgeLandTheOtherHalfAndEndAtOneAndAHalf) {
  GridPoint a(0, 0), b(1, 0);
  follower->followPath({a, b});
  Vec3 middle = (a.worldPoint() + b.worldPoint()) * 0.5f;
  // place moves the object to a given progress and leaves the follower's own progress alone, so
  // the timed flight below still starts from 0.
  follower->place(0);
  expectNear(follower->transform().position(), a.worldPoint() + Vec3{0, 1, 0});
  follower->place(0.5f);
  expectNear(follower->transform().position(), middle + Vec3{0, 5, 0});
  // Take-off spans progress 0 to 0.5 and landing 0.5 to 1.5, so 1.0 is halfway through the
  // landing: midway between the middle of the edge and b, down from height 5 to 3.
  follower->place(1.0f);
  expectNear(follower->transform().position(), (middle + b.worldPoint()) * 0.5f + Vec3{0, 3, 0});
  EXPECT_GT(glm::dot(follower->transform().forward(), Vec3{1, 0, 0}), 0.999f);
  EXPECT_FALSE(follower->place(1.5f));

  follower->speed = 0.6f;  // 0.01 steps a frame
  // 2.45 seconds at 0.6 a second give 1.47, just short of the end at 1.5; 0.1 seconds more give
  // 1.53.
  seconds(2.45);
  EXPECT_EQ(listener->gridEnded, 0);
  seconds(0.1);
  EXPECT_EQ(listener->gridEnded, 1);
  EXPECT_FALSE(follower->isFollowingPath());
  EXPECT_EQ(follower->progress, 0);
}

TEST_F(FollowPathTest, TurnsFollowACurveThroughTheTile) {
  GridPoint a(0, 0), b(1, 0), c = b.pointSouthEast();
  follower->followPath({a, b, c});
  follower->place(1.0f);  // the middle of the turn at b
  Vec3 m0 = (a.worldPoint() + b.worldPoint()) * 0.5f, m1 = (b.worldPoint() + c.worldPoint()) * 0.5f;
  // A quadratic curve from m0 to m1 with b as its control point, taken at t = 0.5, has the weights
  // 1/4, 1/2 and 1/4. It bends towards b without reaching it, and the height here is the full 5.
  Vec3 expected = (m0 + b.worldPoint() * 2.0f + m1) * 0.25f + Vec3{0, 5, 0};
  expectNear(follower->transform().position(), expected);
}

TEST_F(FollowPathTest, TooFewPointsAreAnError) {
  // A single point has no edge to fly along. The refusal is logged and not thrown, so the frame
  // after it runs without a path.
  follower->followPath({GridPoint(0, 0)});
  frames(1);
  EXPECT_TRUE(log.contains("Too few path points (1)"));
  EXPECT_FALSE(follower->isFollowingPath());
}

class TravelTest : public EngineTest {};

TEST_F(TravelTest, ARingPassesAtMostOnePointAFrame) {
  auto& travel = createObject("ring").addComponent<TravelBetweenPoints>();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 0, 1}}) {
    SceneObject& marker = createObject("marker");
    marker.transform().setPosition(p);
    travel.points.emplace_back(&marker);
  }
  SceneObject& moving = createObject("moving");
  travel.movingObject = Ref<SceneObject>(moving);
  // With a speed of 0 only this overshoot can move the ring on. A frame takes off one point, so
  // 2.5 becomes index 1 with 1.5 left over, not index 2 with 0.5.
  travel.pointProgress = 2.5f;
  travel.speed = 0;
  frames(1);
  EXPECT_EQ(travel.pointIndex, 1);
  EXPECT_NEAR(travel.pointProgress, 1.5f, 1e-5f);
  expectNear(moving.transform().position(), {1, 0, 1});  // clamped to the end of the segment it is on
  // The 1.5 left over would pass another point on the next frame, so an unchanged index shows that
  // the pause holds.
  travel.setPaused(true);
  frames(3);
  EXPECT_EQ(travel.pointIndex, 1);
}

TEST_F(TravelTest, AWalkerReachesItsTargetAndStopsRocking) {
  SceneObject& goal = createObject("goal");
  // The target is 7 units up, but the walker has to arrive by covering the 5 units along z,
  // without climbing.
  goal.transform().setPosition({0, 7, 5});
  SceneObject& walker = createObject("walker");
  auto& walk = walker.addComponent<WalkTowardsPoint>();
  auto& rock = walker.addComponent<RotationAnimation>();
  walk.target = Ref<SceneObject>(goal);
  walk.walkBobAnimation = Ref<RotationAnimation>(rock);
  walk.walkSpeed = 2;
  auto& listener = createObject("listener").addComponent<PathLog>();
  walk.setCallback(&listener);
  seconds(1);
  EXPECT_EQ(rock.toRotation.z, 12) << "full rocking while far";
  seconds(4);
  EXPECT_GT(listener.walked, 0);
  EXPECT_EQ(walker.transform().position().y, 0) << "it walks on its own height";
  EXPECT_LE(math::distance(walker.transform().position(), Vec3{0, 0, 5}), 1.0f);
  EXPECT_LT(rock.toRotation.z, 12);
}

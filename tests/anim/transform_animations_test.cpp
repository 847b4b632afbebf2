// What the animations that move, turn and scale their object apply at a progress value, at the beginning of a
// run and at its end, in both directions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/animation_probe.h"
#include "anim/position_animation.h"
#include "anim/rotation_animation.h"
#include "anim/scale_animation.h"
#include "engine/world_centre.h"

namespace {
// Position, rotation and scale animations are driven by hand through invokeProgress(done,
// progress, backwards) with linear curves, and the transform is compared with a value worked out
// beforehand. Calls with done set must land on the exact end of their direction, whatever progress
// they carry. Most objects hang under a parent that is moved and scaled, so mixing up world and
// local space gives a wrong number. The perform test runs on the clock instead, where a frame is
// 1/8 of the one-second duration.
void expectVec3(Vec3 actual, Vec3 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

template <class A>
A& linearAnimation(SceneObject& object) {
  auto& a = object.addComponent<A>();
  a.curve = AnimationCurve::linear();
  a.backCurve = AnimationCurve::linear();
  // One second each way, so eight frames of the test clock make a whole run.
  a.duration = 1;
  a.durationBack = 1;
  return a;
}

// Stands in for an interface rectangle: a component whose world centre is set freely, apart from
// its object's position.
class FixedCentre : public Component, public WorldCentre {
 public:
  Vec3 centre{0, 0, 0};
  Vec3 worldCentre() const override { return centre; }
};
}  // namespace

class TransformAnimationsTest : public ExactClockTest {
 protected:
  // A parent moved, turned and scaled, so world and local values differ.
  SceneObject& parent = [this]() -> SceneObject& {
    // Built in the member's initialiser because child, declared after it, needs the parent's
    // transform; members are initialised in order of declaration.
    SceneObject& p = engine.scene().createObject("parent");
    p.transform().setPosition({10, 0, 0});
    p.transform().setLocalScale({2, 2, 2});
    return p;
  }();
  SceneObject& child = engine.scene().createObject("child", &parent.transform());
};

TEST_F(TransformAnimationsTest, ScaleLerpsUnclampedAndEndsOnTheDirectionsEnd) {
  auto& scale = linearAnimation<ScaleAnimation>(child);
  scale.fromValue = {1, 1, 1};
  scale.toValue = {3, 1, 2};
  // Half way from 1 to 3 is 2, and from 1 to 2 is 1.5; y has equal ends and stays at 1.
  scale.invokeProgress(false, 0.5f, false);
  expectVec3(child.transform().localScale(), {2, 1, 1.5f});
  scale.curve = AnimationCurve::linear(0, 0, 1, 1.5f);  // overshoot
  // The curve gives 1.5 at the end, so x is 1 + 2 * 1.5 = 4 and z is 1 + 1 * 1.5 = 2.5, both
  // beyond toValue.
  scale.invokeProgress(false, 1, false);
  expectVec3(child.transform().localScale(), {4, 1, 2.5f});
  // The end takes toValue directly and drops the overshoot.
  scale.invokeProgress(true, 0, false);
  expectVec3(child.transform().localScale(), {3, 1, 2});
  scale.invokeProgress(true, 0, true);
  expectVec3(child.transform().localScale(), {1, 1, 1});
}

TEST_F(TransformAnimationsTest, ScalePerformStoresTheValuesAndRuns) {
  auto& scale = linearAnimation<ScaleAnimation>(child);
  scale.perform({0, 0, 0}, {4, 4, 4});
  EXPECT_TRUE(scale.isPlaying());
  // Two of eight frames make a quarter of the run: 4 * 0.25 = 1.
  frames(2);
  expectVec3(child.transform().localScale(), {1, 1, 1});

  auto& other = linearAnimation<ScaleAnimation>(engine.scene().createObject("other"));
  // performRoutine only stores the values and hands back the routine; nothing runs until
  // startRoutine takes it.
  Routine routine = other.performRoutine({2, 2, 2}, {6, 6, 6});
  EXPECT_EQ(other.toValue, Vec3(6, 6, 6)) << "stored when asked, not when the routine starts";
  other.startRoutine(std::move(routine));
  // Four frames are half the run: 2 + (6 - 2) * 0.5 = 4.
  frames(4);
  expectVec3(other.transform().localScale(), {4, 4, 4});
  // Nine frames in all, one more than the run needs, so it has surely ended.
  frames(5);
  EXPECT_FALSE(other.isPlaying());
  expectVec3(other.transform().localScale(), {6, 6, 6});
}

TEST_F(TransformAnimationsTest, PositionFollowsPositionsObjectsOrABend) {
  SceneObject& from = engine.scene().createObject("from");
  SceneObject& through = engine.scene().createObject("through");
  SceneObject& to = engine.scene().createObject("to");
  from.transform().setPosition({0, 0, 0});
  through.transform().setPosition({0, 4, 0});
  to.transform().setPosition({4, 4, 0});
  struct Case {
    const char* name;
    PositionAnimation::Space space;
    bool objects, bend;
    Vec3 atHalf;        // world position at progress 0.5
    Vec3 doneForwards;  // world
    Vec3 doneBackwards;
  };
  // For the local case a world position is 10 + 2 * x along x and 2 * z along z: the middle
  // (2,0,1) lands on (14,0,2).
  const Case cases[] = {
      // Positions (1,0,0) → (3,0,2): world as they stand, local under the parent at x 10 with scale 2.
      {"world positions", PositionAnimation::Space::world, false, false, {2, 0, 1}, {3, 0, 2}, {1, 0, 0}},
      {"local positions", PositionAnimation::Space::local, false, false, {14, 0, 2}, {16, 0, 4}, {12, 0, 0}},
      {"between objects", PositionAnimation::Space::world, true, false, {2, 2, 0}, {4, 4, 0}, {0, 0, 0}},
      // Bézier at 0.5: a = (0,2,0), b = (2,4,0), point (1,3,0).
      {"through an object", PositionAnimation::Space::world, true, true, {1, 3, 0}, {4, 4, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so no transform or setting carries over. It hangs under the
    // scaled parent in the world cases too, which shows that the parent doesn't distort world
    // values.
    SceneObject& moved = engine.scene().createObject("moved", &parent.transform());
    auto& animation = linearAnimation<PositionAnimation>(moved);
    animation.space = c.space;
    animation.fromPosition = {1, 0, 0};
    animation.toPosition = {3, 0, 2};
    // The positions stay set as well; where objects are given, they win.
    if (c.objects) {
      animation.fromTransform = from;
      animation.toTransform = to;
    }
    // The through object bends the path between the ends and leaves the ends themselves where they
    // were.
    if (c.bend) animation.throughTransform = through;
    animation.invokeProgress(false, 0.5f, false);
    expectVec3(moved.transform().position(), c.atHalf, "half way");
    animation.invokeProgress(true, 0, false);
    expectVec3(moved.transform().position(), c.doneForwards, "done forwards");
    animation.invokeProgress(true, 0, true);
    expectVec3(moved.transform().position(), c.doneBackwards, "done backwards");
  }
}

TEST_F(TransformAnimationsTest, PositionEndsOnTheMiddleOfAnInterfaceRectangle) {
  SceneObject& to = engine.scene().createObject("button");
  to.transform().setPosition({5, 5, 0});
  // The centre differs from the object's position (5,5,0), so the two checks below can tell which
  // one was used.
  to.addComponent<FixedCentre>().centre = {6, 7, 0};
  auto& animation = linearAnimation<PositionAnimation>(child);
  animation.fromTransform = engine.scene().createObject("from");
  animation.toTransform = to;
  // Progress 1 without done is still a step of the run and not its end.
  animation.invokeProgress(false, 1, false);
  expectVec3(child.transform().position(), {5, 5, 0}, "progress aims at the object's position");
  animation.invokeProgress(true, 0, false);
  expectVec3(child.transform().position(), {6, 7, 0}, "the end is the rectangle's middle");
}

TEST_F(TransformAnimationsTest, PositionStoresAndRestoresInItsSpace) {
  auto& animation = linearAnimation<PositionAnimation>(child);
  animation.space = PositionAnimation::Space::local;
  child.transform().setLocalPosition({1, 2, 3});
  animation.setFromPosition();
  // The object is moved away between the two stores, so the restore has something to undo.
  child.transform().setLocalPosition({4, 5, 6});
  animation.setToPosition();
  animation.restoreFromPosition();
  expectVec3(child.transform().localPosition(), {1, 2, 3});
  EXPECT_EQ(animation.toPosition, Vec3(4, 5, 6));
  // Back at local (1,2,3), the object has the world position (10 + 2, 4, 6).
  animation.space = PositionAnimation::Space::world;
  expectVec3(animation.currentPosition(), {12, 4, 6});
}

TEST_F(TransformAnimationsTest, PositionInAnUnknownSpaceIsAnErrorAndMovesNothing) {
  auto& animation = linearAnimation<PositionAnimation>(child);
  // A value that matches neither world nor local, as damaged data might hold.
  animation.space = static_cast<PositionAnimation::Space>(7);
  animation.toPosition = {9, 9, 9};
  child.transform().setLocalPosition({1, 1, 1});
  animation.invokeProgress(false, 1, false);
  animation.invokeProgress(true, 0, false);
  // One message for each of the two calls, the step and the end.
  EXPECT_EQ(log.count("Unknown space"), 2);
  expectVec3(child.transform().localPosition(), {1, 1, 1});
}

TEST_F(TransformAnimationsTest, RotationBlendsTheTwoRotationsInItsSpace) {
  // The turned parent makes world and local rotation differ, so a value written in the wrong space
  // is seen.
  parent.transform().setRotation(math::euler(0, 90, 0));
  for (auto space : {RotationAnimation::Space::world, RotationAnimation::Space::local}) {
    SCOPED_TRACE(space == RotationAnimation::Space::world ? "world" : "local");
    auto& animation = linearAnimation<RotationAnimation>(engine.scene().createObject("turned", &parent.transform()));
    Transform& t = animation.transform();
    animation.space = space;
    animation.fromRotation = {0, 0, 0};
    animation.toRotation = {0, 0, 80};
    animation.resetAnimation(false);
    // Reads the rotation in the space under test, so the same expected angles serve both passes.
    auto rotationIn = [&] { return space == RotationAnimation::Space::world ? t.rotation() : t.localRotation(); };
    animation.invokeProgress(false, 0.5f, false);  // a normalised blend is exactly half way at the middle
    // Half of the 80 about z is 40.
    EXPECT_NEAR(math::angle(rotationIn(), math::euler(0, 0, 40)), 0, 0.05f);
    animation.invokeProgress(true, 0, false);
    EXPECT_NEAR(math::angle(rotationIn(), math::euler(0, 0, 80)), 0, 0.05f);
    animation.invokeProgress(true, 0, true);
    EXPECT_NEAR(math::angle(rotationIn(), math::identity()), 0, 0.05f);
  }
}

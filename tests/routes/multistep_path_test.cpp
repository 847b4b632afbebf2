// Authored point chains: world points and their cache, lengths, interpolation and nearest points.
#include <gtest/gtest.h>

#include <cmath>

#include "support/vector_expect.h"
#include "routes/multilist.h"
#include "routes/multistep_path.h"
#include "routes/programming_error.h"
#include "support/engine_fixture.h"


class MultistepPathTest : public EngineTest {
 protected:
  // From (10, 0, 0): 3 units along +Z, then 4 along +X: length 7.
  MultistepPath& lPath() {
    SceneObject& o = createObject("path");
    o.transform().setPosition({10, 0, 0});
    MultistepPath& path = o.addComponent<MultistepPath>();
    // The points are offsets from the object, whose own position is the path's start: in the world
    // the path runs (10, 0, 0), (10, 0, 3), (14, 0, 3).
    path.points = {{0, 0, 3}, {4, 0, 3}};
    return path;
  }
};

TEST_F(MultistepPathTest, WorldPointsApplyTheWholeTransformAndStayCachedUntilRecalculated) {
  SceneObject& o = createObject("approach");
  o.transform().setPosition({1, 2, 3});
  o.transform().setRotation(math::euler(0, 90, 0));
  o.transform().setLocalScale({2, 2, 2});
  MultistepPath& path = o.addComponent<MultistepPath>();
  // Scale, then rotation, then position: (1, 0, 1) doubles to (2, 0, 2), turns to (2, 0, -2) and
  // lands on (3, 2, 1).
  path.points = {{0, 0, 1}, {1, 0, 1}};
  auto first = path.worldPoints();
  ASSERT_EQ(first->size(), 3u);
  EXPECT_TRUE(near((*first)[0], {1, 2, 3}));
  EXPECT_TRUE(near((*first)[1], {3, 2, 3})) << "local +Z turned to +X, doubled";
  EXPECT_TRUE(near((*first)[2], {3, 2, 1}));
  // worldPoint counts the authored points only, without the object's own position in front, so
  // index 1 is entry 2 of the list and index 2 is already out of range.
  EXPECT_TRUE(near(path.worldPoint(1), {3, 2, 1}));
  EXPECT_THROW(path.worldPoint(2), ProgrammingError);

  // The route shares the cached list. Recalculating therefore has to put a new list in place and
  // not rewrite the old one, or the route would move with the object.
  Multilist route(first);
  o.transform().setPosition({100, 0, 0});
  EXPECT_EQ(path.worldPoints(), first) << "moving the object does not refresh the cache";
  path.recalculateWorldPoints();
  EXPECT_TRUE(near((*path.worldPoints())[0], {100, 0, 0}));
  EXPECT_TRUE(near(route[0], {1, 2, 3})) << "a route built from the old list keeps it";
}

TEST_F(MultistepPathTest, LengthsAndProgress) {
  MultistepPath& path = lPath();
  EXPECT_FLOAT_EQ(path.length(), 7);
  EXPECT_FLOAT_EQ(path.segmentLength(0), 3);
  EXPECT_FLOAT_EQ(path.segmentLength(1), 4);
  EXPECT_FLOAT_EQ(path.localToPathProgress(0, 0.5f), 1.5f / 7);
  EXPECT_FLOAT_EQ(path.localToPathProgress(1, 0.5f), 5.0f / 7);
  EXPECT_TRUE(near(path.endPoint(), {14, 0, 3}));
}

TEST_F(MultistepPathTest, LerpWalksTheSegmentsByLength) {
  MultistepPath& path = lPath();
  EXPECT_TRUE(near(path.lerp(0), {10, 0, 0}));
  EXPECT_TRUE(near(path.lerp(1), path.endPoint()));
  EXPECT_TRUE(near(path.lerp(1.5f), path.endPoint()));
  EXPECT_TRUE(near(path.lerp(-0.5f), {10, 0, 0}));
  EXPECT_TRUE(near(path.lerp(1.5f / 7), {10, 0, 1.5f}));
  EXPECT_TRUE(near(path.lerp(3.0f / 7), {10, 0, 3}, 1e-3f));
  EXPECT_TRUE(near(path.lerp(5.0f / 7), {12, 0, 3}, 1e-3f));
  // The average of five samples 1 unit apart around the corner cuts it.
  Vec3 corner = path.averagedLerp(3.0f / 7);
  // The samples lie at 1, 2, 3, 4 and 5 units: two before the corner, the corner itself and two
  // after it.
  EXPECT_TRUE(near(corner, (Vec3{10, 0, 1} + Vec3{10, 0, 2} + Vec3{10, 0, 3} + Vec3{11, 0, 3} + Vec3{12, 0, 3}) / 5.0f, 1e-3f));
  // Near the start the shifted samples clamp to the start.
  EXPECT_TRUE(near(path.averagedLerp(0), (Vec3{10, 0, 0} * 3.0f + Vec3{10, 0, 1} + Vec3{10, 0, 2}) / 5.0f, 1e-3f));
}

TEST_F(MultistepPathTest, ClosestPointOnPathProgress) {
  MultistepPath& path = lPath();
  EXPECT_NEAR(path.closestPointOnPathProgress({8, 5, 2}), 2.0f / 7, 1e-5);
  // The nearest point is (13, 0, 3), 3 units into the second segment, so 3 + 3 of 7 units.
  // Positions beyond either end clamp to 0 or 1.
  EXPECT_NEAR(path.closestPointOnPathProgress({13, 0, 10}), 6.0f / 7, 1e-5);
  EXPECT_NEAR(path.closestPointOnPathProgress({30, 0, 3}), 1, 1e-5);
  EXPECT_NEAR(path.closestPointOnPathProgress({0, 0, -9}), 0, 1e-5);
  // At equal distance to both segments the first wins.
  EXPECT_FLOAT_EQ(path.closestPointOnPathProgress({11.5f, 0, 1.5f}), 1.5f / 7);
}

TEST_F(MultistepPathTest, AnEmptyOrPointLikePathStaysAtTheObject) {
  SceneObject& o = createObject("empty");
  o.transform().setPosition({4, 5, 6});
  MultistepPath& path = o.addComponent<MultistepPath>();
  EXPECT_EQ(path.worldPoints()->size(), 1u);
  EXPECT_EQ(path.length(), 0);
  EXPECT_TRUE(near(path.endPoint(), {4, 5, 6}));
  EXPECT_TRUE(near(path.lerp(0.5f), {4, 5, 6}));
  EXPECT_TRUE(near(path.averagedLerp(0.5f), {4, 5, 6}));
  EXPECT_EQ(path.closestPointOnPathProgress({0, 0, 0}), 0);
  // Points on the object itself: no length, and no NaN from dividing by it.
  path.points = {{0, 0, 0}, {0, 0, 0}};
  // The list was cached above while there were no points, so the new ones count only after this
  // call.
  path.recalculateWorldPoints();
  EXPECT_EQ(path.length(), 0);
  EXPECT_EQ(path.localToPathProgress(1, 0.5f), 0);
  EXPECT_TRUE(near(path.averagedLerp(0.3f), {4, 5, 6}));
  EXPECT_EQ(path.closestPointOnPathProgress({9, 9, 9}), 0);
  EXPECT_TRUE(near(path.lerp(0.5f), {4, 5, 6}));
}

TEST_F(MultistepPathTest, SubdivisionInsertsMidpointsFromTheObjectOn) {
  MultistepPath& path = lPath();
  float before = path.length();
  // Each segment gets its midpoint in front of its end, the one from the object to the first point
  // included, so 2 points become 4. No recalculation is asked for here: subdividePath has to renew
  // the cache itself.
  path.subdividePath();
  ASSERT_EQ(path.points.size(), 4u);
  EXPECT_TRUE(near(path.points[0], {0, 0, 1.5f}));
  EXPECT_TRUE(near(path.points[1], {0, 0, 3}));
  EXPECT_TRUE(near(path.points[2], {2, 0, 3}));
  EXPECT_TRUE(near(path.points[3], {4, 0, 3}));
  EXPECT_EQ(path.worldPoints()->size(), 5u) << "the cache follows the new points";
  EXPECT_FLOAT_EQ(path.length(), before);
}

// Guarded list and array access, component lookups, vector functions and curve wobbles.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/renderer.h"
#include "routes/animation_curve_methods.h"
#include "routes/array_methods.h"
#include "routes/list_methods.h"
#include "routes/object_methods.h"
#include "routes/vector_extensions.h"
#include "support/engine_fixture.h"

namespace {
// Turns the outcome of a call into text, so a failed comparison prints both the expected and the
// actual message. A call that does not throw gives "no error"; exceptions of other types pass
// through.
template <class F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const ProgrammingError& e) {
    return e.what();
  }
  return "no error";
}

// Carries no data; it only gives the lookups a component type of their own to find.
class Marker : public Component {};
}  // namespace

// For a list of length 3 the accepted indexes run from -3 to 2, a negative one meaning length +
// index: -1 reads element 2 and -3 reads element 0. Errors quote the index as the caller gave it.
TEST(ListMethodsTest, NegativeIndexesCountFromTheEnd) {
  std::vector<int> list{10, 20, 30};
  EXPECT_EQ(ListMethods::at(list, -1), 30);
  EXPECT_EQ(ListMethods::at(list, -3), 10);
  EXPECT_EQ(ListMethods::first(list), 10);
  EXPECT_EQ(ListMethods::last(list), 30);
  EXPECT_EQ(ListMethods::lastIndex(list), 2);
  EXPECT_EQ(ListMethods::lastIndex(std::vector<int>{}), -1);
  EXPECT_TRUE(ListMethods::isInRange(list, -3));
  EXPECT_FALSE(ListMethods::isInRange(list, -4));
  EXPECT_FALSE(ListMethods::isInRange(list, 3));
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, 3); }), "Index 3 out of bounds (length 3)");
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, -4); }), "Index -4 out of bounds (length 3)");
  // An empty list makes last() fail as index -1, the same index lastIndex() reports for it.
  EXPECT_EQ(errorOf([] { ListMethods::last(std::vector<int>{}); }), "Index -1 out of bounds (length 0)");
  // With three arguments `at` overwrites an element; with a fourth, as in the next test, it
  // inserts one and the list grows.
  ListMethods::at(list, -2, 99);
  EXPECT_EQ(list, (std::vector<int>{10, 99, 30}));
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, 5, 1); }), "Index 5 out of bounds (length 3)");
  // Clamping takes -7 to the first element and 7 to the last. An empty list has nothing to clamp
  // to and still throws.
  EXPECT_EQ(ListMethods::atClamped(list, -7), 10);
  EXPECT_EQ(ListMethods::atClamped(list, 7), 30);
  EXPECT_EQ(errorOf([] { ListMethods::atClamped(std::vector<int>{}, 2); }), "Index 2 out of bounds for empty list");
}

// For a non-negative index the flag reads as named: true inserts before the element, false after
// it. For a negative index the places are mirrored: true lands right after the element counted
// from the end, false right before it. So in {1, 2, 3}, (-1, true) appends and (-1, false) goes
// between 2 and 3.
TEST(ListMethodsTest, InsertionPlacesAndErrors) {
  struct Case {
    int index;
    bool before;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{0, false, {1, 9, 2, 3}}, Case{0, true, {9, 1, 2, 3}}, Case{2, false, {1, 2, 3, 9}},
                        Case{3, true, {1, 2, 3, 9}}, Case{-1, true, {1, 2, 3, 9}}, Case{-1, false, {1, 2, 9, 3}},
                        Case{-2, true, {1, 2, 9, 3}}, Case{-3, false, {9, 1, 2, 3}}}) {
    std::vector<int> list{1, 2, 3};
    ListMethods::at(list, c.index, 9, c.before);
    EXPECT_EQ(list, c.expected) << c.index << (c.before ? " before" : " after");
  }
  std::vector<int> list{1, 2, 3};
  // The message quotes the adjusted position, not the argument: "after 3" becomes 4 here, and -5
  // with the flag set becomes -4 below.
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, 3, 9, false); }), "Index 4 out of bounds (length 3)");
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, 4, 9, true); }), "Index 4 out of bounds (length 3)");
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, -5, 9, true); }), "Index -4 out of bounds (length 3)");
  EXPECT_EQ(errorOf([&] { ListMethods::at(list, -4, 9, false); }), "Index -4 out of bounds (length 3)");
  EXPECT_EQ(list.size(), 3u) << "a refused insertion changes nothing";
  ListMethods::at(list, -4, 9, true);  // "right after" the element before the first: the front
  EXPECT_EQ(list, (std::vector<int>{9, 1, 2, 3}));
  // Points behave the same.
  std::vector<Vec3> route{{0, 0, 0}, {10, 0, 0}};
  // -2 is the first of two points, and the flag puts the new one right after it, at index 1.
  ListMethods::at(route, -2, Vec3{5, 0, 0}, true);
  EXPECT_EQ(route[1], (Vec3{5, 0, 0}));
}

// A point scores its distance plus the weight times the sum of all distances up to and including
// it. The lowest score wins, and the earlier index wins a tie.
TEST(ListMethodsTest, ClosestPointIndexWeighsTheRunningDistanceSum) {
  std::vector<Vec3> points{{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(ListMethods::closestPointIndex(points, {0, 0, 0}, 0), 1) << "nearest, the first of equals";
  // With no points there is no index to give, which shows as -1.
  EXPECT_EQ(ListMethods::closestPointIndex({}, {0, 0, 0}, 0), -1);
  // Scores with weight 1: 5+5, 1+6, 1+7, 3+10: the running sum penalises later points.
  EXPECT_EQ(ListMethods::closestPointIndex(points, {0, 0, 0}, 1), 1);
  // Distances 0.1, 5, 5, 0; running sums 0.1, 5.1, 10.1, 10.1.
  std::vector<Vec3> line{{0.1f, 0, 0}, {5, 0, 0}, {-5, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(ListMethods::closestPointIndex(line, {0, 0, 0}, 0), 3);
  EXPECT_EQ(ListMethods::closestPointIndex(line, {0, 0, 0}, 0.1f), 0) << "0.11 beats 0 + 1.01";
  // Negative weights make scores negative: 0.1 - 0.01 = 0.09 for the first point against 0 - 1.01
  // = -1.01 for the last. The search must not take zero as the best possible score.
  EXPECT_EQ(ListMethods::closestPointIndex(line, {0, 0, 0}, -0.1f), 3) << "a negative weight favours late points";
  EXPECT_EQ(ListMethods::closestPointIndex(line, {0, 0, 0}, -1), 3);
}

TEST(ArrayMethodsTest, GuardedAndRollingAccess) {
  std::array<int, 3> array{1, 2, 3};
  EXPECT_EQ(ArrayMethods::at(array, 2), 3);
  EXPECT_EQ(errorOf([&] { ArrayMethods::at(array, -1); }), "Index -1 out of bounds (length 3)")
      << "arrays take no negative indexes";
  EXPECT_EQ(errorOf([&] { ArrayMethods::set(array, 3, 0); }), "Index 3 out of bounds (length 3)");
  ArrayMethods::set(array, 0, 7);
  EXPECT_EQ(array[0], 7);
  // Rolling wraps both ways: 7 lands on 1, and -1 and -7 both land on 2. The C++ remainder of -7
  // by 3 is -1, so a negative remainder has to be lifted by the length.
  EXPECT_EQ(ArrayMethods::atRolling(array, -1), 3);
  EXPECT_EQ(ArrayMethods::atRolling(array, 7), 2);
  EXPECT_EQ(ArrayMethods::atRolling(array, -7), 3);
  // Wrapping by a length of zero would divide by zero, so an empty container has to be refused
  // first.
  std::vector<int> none;
  EXPECT_THROW(ArrayMethods::atRolling(none, 0), ProgrammingError);
  EXPECT_EQ(ArrayMethods::last(array), 3);
  // The second argument is an offset from the last index, so it is zero or negative: 2 - 2 reads
  // element 0, set to 7 above, and +1 runs past the end.
  EXPECT_EQ(ArrayMethods::last(array, -2), 7);
  EXPECT_THROW(ArrayMethods::last(array, 1), ProgrammingError);
  EXPECT_EQ(ArrayMethods::lastIndex(array), 2);
  EXPECT_FALSE(ArrayMethods::isInRange(array, 3));
  std::vector<int> values{1, 2, 3, 4, 5, 6};
  int calls = 0;
  // The predicate runs twice on each element, 6 * 2 = 12 calls, so it must give the same answer
  // both times and should have no side effects that matter.
  auto even = ArrayMethods::where(values, [&](int v) {
    ++calls;
    return v % 2 == 0;
  });
  EXPECT_EQ(even, (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(calls, 12) << "counted once, copied once";
  EXPECT_FALSE(ArrayMethods::anyNull(values)) << "plain values are never none";
}

class ArrayMethodsSceneTest : public EngineTest {};

TEST_F(ArrayMethodsSceneTest, ReferencesCountDestroyedObjectsAsNone) {
  std::vector<Ref<Marker>> markers;
  for (float x : {10.0f, -3.0f, 3.0f, 8.0f}) {
    SceneObject& o = createObject("marker");
    o.transform().setPosition({x, 0, 0});
    markers.emplace_back(o.addComponent<Marker>());
  }
  // Starts at a value no distance can have, which shows that the call writes its output argument.
  float distance = -1;
  EXPECT_EQ(ArrayMethods::closestObject(markers, {0, 0, 0}, distance), markers[1]) << "the first of equal distances";
  EXPECT_FLOAT_EQ(distance, 3);
  EXPECT_TRUE(ArrayMethods::contains(markers, markers[2]));
  EXPECT_FALSE(ArrayMethods::anyNull(markers));

  // The raw pointer is taken while the object is alive; the reference in the list stays where it
  // is and reads as none after the next frame.
  Marker* doomed = markers[1].get();
  doomed->object().destroy();
  frames(1);
  EXPECT_TRUE(ArrayMethods::anyNull(markers));
  EXPECT_TRUE(ArrayMethods::contains(markers, Ref<Marker>())) << "a destroyed element reads as none";
  // The list keeps its length with a dead entry in it. The search steps over that entry and finds
  // the other marker at distance 3.
  EXPECT_EQ(ArrayMethods::closestObject(markers, {0, 0, 0}, distance), markers[2]);
  EXPECT_FLOAT_EQ(distance, 3);
  // An empty list resets the distance to 0 instead of leaving the 3 from the call before.
  EXPECT_EQ(ArrayMethods::closestObject(std::vector<Ref<Marker>>{}, {0, 0, 0}, distance), Ref<Marker>());
  EXPECT_EQ(distance, 0);
  std::vector<Marker*> raw{markers[0].get(), markers[3].get()};
  // Plain pointers work like references: 8 is nearer than 10.
  EXPECT_EQ(ArrayMethods::closestObject(raw, {0, 0, 0}, distance), markers[3].get());
}

TEST_F(ArrayMethodsSceneTest, RandomChoicesComeFromTheSeededEngineSource) {
  std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7};
  // An empty list gives back the fallback from the second argument.
  EXPECT_EQ(ArrayMethods::randomElement(std::vector<int>{}, -1, engine.random()), -1);
  // Saving and restoring the generator state replays the same draws; the shuffles below start from
  // this state too.
  Random::State before = engine.random().state();
  int first = ArrayMethods::randomElement(values, -1, engine.random());
  engine.random().setState(before);
  EXPECT_EQ(ArrayMethods::randomElement(values, -1, engine.random()), first) << "same state, same choice";
  std::vector<int> counts(8, 0);
  for (int i = 0; i < 800; ++i) ++counts[static_cast<size_t>(ArrayMethods::randomElement(values, -1, engine.random()))];
  // 800 draws over 8 values average 100 each, so 50 is a wide margin that still catches an element
  // left out.
  for (int c : counts) EXPECT_GT(c, 50) << "every element is chosen";

  std::vector<int> shuffled = values;
  engine.random().setState(before);
  ArrayMethods::shuffle(shuffled, engine.random());
  // Holds for this particular generator state; a shuffle may in principle return the original
  // order.
  EXPECT_NE(shuffled, values);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, values) << "a permutation";
  std::vector<int> again = values;
  engine.random().setState(before);
  ArrayMethods::shuffle(again, engine.random());
  EXPECT_EQ(again, shuffled);
}

// Lookups that find nothing give null, and the log checked at the end stays empty although two of
// them miss.
TEST_F(ArrayMethodsSceneTest, ObjectMethodsAnswerNoneQuietly) {
  SceneObject& o = createObject("holder");
  Marker& marker = o.addComponent<Marker>();
  EXPECT_EQ(ObjectMethods::getComponentOrFail<Marker>(&o, "marker"), &marker);
  // The cast selects the overload that starts from a component instead of from its scene object.
  EXPECT_EQ(ObjectMethods::getComponentOrFail<Marker>(static_cast<const Component*>(&marker), "marker"), &marker);
  EXPECT_EQ(ObjectMethods::getComponentOrFail<MeshRenderer>(&o, "renderer"), nullptr);
  EXPECT_EQ(ObjectMethods::findComponentOrFail<Marker>(&marker, "marker"), &marker);
  EXPECT_EQ(ObjectMethods::findComponentOrFail<Marker>(nullptr, "marker"), nullptr);
  EXPECT_EQ(ObjectMethods::getReferenceOrFail(&o, 5, "five"), 5);
  EXPECT_TRUE(log.entries().empty());
}

// Progress is the projection onto the segment as a fraction of its length, held within 0 to 1: x =
// 2.5 on a length of 10 gives 0.25, whatever the height.
TEST(VectorExtensionsTest, SegmentAndLineDistances) {
  Vec3 a{0, 0, 0}, b{10, 0, 0};
  EXPECT_FLOAT_EQ(Vector3Extensions::closestPointProgress({2.5f, 7, 0}, a, b), 0.25f);
  EXPECT_EQ(Vector3Extensions::closestPointProgress({12, 0, 0}, a, b), 1);
  EXPECT_EQ(Vector3Extensions::closestPointProgress({-3, 1, 0}, a, b), 0);
  // Both ends coincide, so the squared length to divide by is zero and has to be handled apart.
  EXPECT_EQ(Vector3Extensions::closestPointProgress({3, 1, 0}, a, a), 0) << "no NaN from a point segment";
  // Measured at right angles to the endless line: sqrt(3² + 4²) = 5, although x = 25 lies well
  // beyond b.
  EXPECT_FLOAT_EQ(Vector3Extensions::distanceToLine({25, 3, 4}, a, b), 5) << "the line, not the segment";
  EXPECT_FLOAT_EQ(Vector3Extensions::xzDistance({0, 100, 0}, {3, -5, 4}), 5);
  EXPECT_FLOAT_EQ(Vector3Extensions::distance({0, 0, 0}, {0, 3, 4}), 5);
  EXPECT_EQ(VectorExtensions::toVector4({1, 2, 3}), (Vec4{1, 2, 3, 1}));
  EXPECT_EQ(VectorExtensions2::homogenized({2, 4, 6, 2}), (Vec3{1, 2, 3}));
}

class VectorExtensionsSceneTest : public EngineTest {};

// The curve is read at the fractional part of time * speed and the result is multiplied by the
// scale. At about 2.25 s, speed 2 gives 4.5, fraction 0.5, and scale 3 makes it 1.5.
TEST_F(VectorExtensionsSceneTest, EvaluateTimeReadsOnePeriodOfTheCurve) {
  AnimationCurve ramp = AnimationCurve::linear(0, 0, 1, 1);
  seconds(2.25);
  double t = engine.clock().time();
  float expected = static_cast<float>(std::fmod(t * 2, 1.0)) * 3;
  EXPECT_NEAR(AnimationCurveMethods::evaluateTime(ramp, 2, 3, engine.clock()), expected, 1e-4);
  EXPECT_NEAR(AnimationCurveMethods::evaluateTime(ramp, 0.5f, 1, engine.clock()), std::fmod(t * 0.5, 1.0), 1e-4);
  // A negative product keeps its sign; the curve clamps below its first key.
  EXPECT_EQ(AnimationCurveMethods::evaluateTime(ramp, -0.5f, 1, engine.clock()), 0);
  // Scaled and real time part when the time scale changes.
  engine.clock().setTimeScale(0);
  // With a time scale of 0 only the unscaled clock moves on. That is why the last check can still
  // use the t read before, while the one with `true` needs a fresh value.
  seconds(0.5);
  double real = engine.clock().unscaledTime();
  EXPECT_NEAR(AnimationCurveMethods::evaluateTime(ramp, 0.25f, 1, engine.clock(), true), std::fmod(real * 0.25, 1.0), 1e-4);
  EXPECT_NEAR(AnimationCurveMethods::evaluateTime(ramp, 0.25f, 1, engine.clock(), false), std::fmod(t * 0.25, 1.0), 1e-3);
}

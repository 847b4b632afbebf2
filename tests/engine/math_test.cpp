// The coordinate conventions and the numeric helpers the whole game leans on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/math.h"

namespace {
// Compares each axis on its own, so a failure shows which one is off. Checks that go through
// angles pass a wider tolerance.
void expectVec(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(MathTest, YawTurnsForwardTowardsRight) {
  // Forward is +Z, right is +X and up is +Y. A quarter turn of yaw takes forward to right, and the
  // same sign shows in yawOf and signedAngle.
  expectVec(math::euler(0, 90, 0) * math::forward, {1, 0, 0});
  expectVec(math::euler(90, 0, 0) * math::forward, {0, -1, 0});  // pitch down
  EXPECT_NEAR(math::yawOf({1, 0, 0}), 90, 1e-4);
  EXPECT_NEAR(math::signedAngle(math::forward, math::right, math::up), 90, 1e-4);
  EXPECT_NEAR(math::signedAngle(math::right, math::forward, math::up), -90, 1e-4);
}

TEST(MathTest, EulerAppliesZThenXThenYAndRoundTrips) {
  Quat q = math::euler(30, 45, 60);
  // Products of rotations apply from the right: first 60 degrees about forward, then 30 about
  // right, then 45 about up. Swapping factors gives another rotation.
  Quat manual = math::angleAxis(45, math::up) * math::angleAxis(30, math::right) * math::angleAxis(60, math::forward);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and its
  // size is what counts.
  EXPECT_NEAR(std::fabs(glm::dot(q, manual)), 1, 1e-6);
  expectVec(math::eulerAngles(q), {30, 45, 60}, 1e-3f);
  // Angles come back between 0 and 360: -10 reads as 350 and 370 as 10. Code that compares them
  // has to allow for the wrap.
  expectVec(math::eulerAngles(math::euler(-10, 370, 0)), {350, 10, 0}, 1e-3f);
}

TEST(MathTest, LookRotationKeepsUpAndHandlesDegenerateInput) {
  Quat q = math::lookRotation({1, 0, 1});
  expectVec(q * math::forward, math::normalized(Vec3{1, 0, 1}));
  expectVec(q * math::up, math::up);
  // A zero direction has no heading, so the result leaves forward unchanged instead of giving NaN.
  // Straight up is the other special case, as it is parallel to the up vector that normally fixes
  // the roll.
  expectVec(math::lookRotation({0, 0, 0}) * math::forward, math::forward);
  expectVec(math::lookRotation({0, 1, 0}) * math::forward, {0, 1, 0});
}

TEST(MathTest, SlerpTakesTheShortArc) {
  Quat a = math::euler(0, 10, 0), b = math::euler(0, 350, 0);
  // From 10 to 350 degrees the short way is 20 degrees through 0, so the middle faces forward. The
  // long way round would face backwards at 180.
  expectVec(math::slerp(a, b, 0.5f) * math::forward, math::forward);
  expectVec(math::slerp(a, b, 2.0f) * math::forward, b * math::forward);  // clamped to the target
}

TEST(MathTest, RoundingGoesHalfToEven) {
  struct Case {
    float in;
    int out;
  };
  // Beyond an int (a content file's far-off position) the nearest int, never a wrapped one.
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {-2.6f, -3},
                 {8.6e10f, INT_MAX}, {-8.6e10f, INT_MIN}, {NAN, 0}})
    EXPECT_EQ(math::roundToInt(c.in), c.out) << c.in;
}

TEST(MathTest, ApproximatelyIsRelative) {
  EXPECT_TRUE(math::approximately(1.0f, 1.0000001f));
  EXPECT_FALSE(math::approximately(1.0f, 1.0001f));
  // A gap of 0.05 passes at 100000, while one of 0.0001 fails at 1, because the margin grows with
  // the values compared.
  EXPECT_TRUE(math::approximately(100000.0f, 100000.05f));
}

TEST(MathTest, InterpolationClampsOrExtrapolates) {
  EXPECT_FLOAT_EQ(math::lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(math::lerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(math::lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(math::inverseLerp(2, 4, 3), 0.5f);
  // The turn from 350 to 10 crosses the wrap and is +20, not -340.
  EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
}

TEST(MathTest, SmoothDampedFollowsTheCriticallyDampedStep) {
  // One step by hand: T = 1, omega = 2, dt = 0.1, x = 0.2.
  Vec3 velocity{0, 0, 0};
  Vec3 r = math::smoothDamped({0, 0, 0}, {10, 0, 0}, velocity, 1.0f, 1000.0f, 0.1f);
  // Here x is omega times dt, and e approximates exp(-x): 1 / 1.22108, about 0.819. With c = 0 -
  // 10 and q = -2 the position is 10 - 12 * 0.819, about 0.17, and the velocity 4 * 0.819, about
  // 3.28.
  float x = 0.2f, e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float c = -10, q = (0 + 2 * c) * 0.1f;
  EXPECT_NEAR(r.x, 10 + (c + q) * e, 1e-5);
  EXPECT_NEAR(velocity.x, (0 - 2 * q) * e, 1e-5);
  // Never passes the target: a step that would overshoot lands on it with zero velocity.
  velocity = {100, 0, 0};
  // At 100 units a second and only 0.1 left to go, the bare formula would land near 11.4, so the
  // clamp has to act. Zeroing the velocity keeps the next step from carrying on past the target.
  r = math::smoothDamped({9.9f, 0, 0}, {10, 0, 0}, velocity, 0.1f, 1000.0f, 0.1f);
  expectVec(r, {10, 0, 0});
  expectVec(velocity, {0, 0, 0});
  // The speed limit caps the distance considered.
  velocity = {0, 0, 0};
  // Without the limit this step would cover about 1.73, ten times the first example, so staying
  // below 0.2 shows that the cap works.
  Vec3 limited = math::smoothDamped({0, 0, 0}, {100, 0, 0}, velocity, 1.0f, 1.0f, 0.1f);
  EXPECT_LT(limited.x, 0.2f);
}

TEST(MathTest, PerFrameRulesDecayAlikeAtAnyFrameStep) {
  float step60 = 1.0f / 60, step120 = 1.0f / 120, step30 = 1.0f / 30;
  // Exact equality is asked for at a step of 1/60, so the general form must not add rounding error
  // to the plain rule there.
  EXPECT_EQ(math::decayPerStep(0.98f, step60), 0.98f) << "the plain rule at its own step";
  EXPECT_EQ(math::approachPerStep(0, 10, 0.01f, step60), math::lerp(0, 10, 0.01f));
  // A factor meant for 1/60 becomes its square root at 1/120, about 0.98995, so two half steps
  // multiply back to 0.98. At 1/30 it is squared.
  float twoHalves = math::decayPerStep(0.98f, step120) * math::decayPerStep(0.98f, step120);
  EXPECT_NEAR(twoHalves, 0.98f, 1e-6f);
  EXPECT_NEAR(math::decayPerStep(0.98f, step30), 0.98f * 0.98f, 1e-6f);
  // The inner result is the start of the outer call, so this is two half steps in a row, and they
  // must end where one full step does.
  float approached = math::approachPerStep(math::approachPerStep(0, 10, 0.01f, step120), 10, 0.01f, step120);
  EXPECT_NEAR(approached, math::approachPerStep(0, 10, 0.01f, step60), 1e-5f);
}

TEST(MathTest, PlaneAndRayMeet) {
  Plane ground(math::up, {0, 0, 0});
  float enter = 0;
  EXPECT_TRUE(ground.raycast(Ray{{0, 10, 0}, math::normalized(Vec3{0, -1, 1})}, enter));
  // The ray drops at 45 degrees from a height of 10, so it travels 10 times the root of 2, about
  // 14.14, before it meets the ground.
  EXPECT_NEAR(enter, 10 * std::sqrt(2.0f), 1e-4);
  EXPECT_FALSE(ground.raycast(Ray{{0, 10, 0}, {1, 0, 0}}, enter));
  EXPECT_FALSE(ground.raycast(Ray{{0, 10, 0}, {0, 1, 0}}, enter)) << "behind the origin";
  // A caller must go by the returned flag, since the distance is written on a miss of this kind
  // too.
  EXPECT_NEAR(enter, -10, 1e-5) << "the distance is set even behind";
}

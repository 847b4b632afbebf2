// The stand-alone motion components: pop, fast spin, steady rotation and the random animator offset.
#include <gtest/gtest.h>

#include <cmath>

#include "anim/animation_probe.h"
#include "anim/fast_spin.h"
#include "anim/pop.h"
#include "anim/random_animation_offset.h"
#include "anim/rotate_animation.h"
#include "engine/animator.h"

namespace {
// All three axes are compared, so a scaling that leaves one out is noticed.
void expectScale(const SceneObject& object, float expected, const std::string& when) {
  Vec3 s = object.transform().localScale();
  EXPECT_NEAR(s.x, expected, 1e-5f) << when;
  EXPECT_NEAR(s.y, expected, 1e-5f) << when;
  EXPECT_NEAR(s.z, expected, 1e-5f) << when;
}
}  // namespace

class MotionComponentsTest : public ExactClockTest {
 protected:
  // A pop set up asleep, so its trigger is in place when it wakes: half a second, after a quarter second's delay.
  Pop& makePop(SceneObject& object, Pop::Trigger trigger, float initialScale, bool useInitialScale) {
    object.setActive(false);
    object.transform().setLocalScale(Vec3{initialScale});
    auto& pop = object.addComponent<Pop>();
    pop.trigger = trigger;
    pop.useInitialScale = useInitialScale;
    pop.delay = 0.25f;
    pop.curve = AnimationCurve::linear(0, 0.1f, 1, 1);
    pop.inverseCurve = AnimationCurve::linear(0, 1, 1, 0);
    // The callback comes when the pop is triggered, before its delay, so times measured from
    // popTime include the delay: 0.25 s of waiting, then the run until 0.75 s.
    pop.onPop = [this] {
      ++pops;
      popTime = engine.clock().unscaledTime();
    };
    return pop;
  }
  // Runs frames up to `seconds` after the last pop began.
  void afterPop(double seconds) { engine.runUntil(popTime + seconds); }
  int pops = 0;
  double popTime = 0;
};

TEST_F(MotionComponentsTest, PopScalesTheInitialScaleAlongItsCurveAfterTheDelay) {
  struct Case {
    const char* name;
    Pop::Trigger trigger;
    bool useInitialScale;
    float base;  // what the curve multiplies
  };
  // Popping on enable is the case that must read the initial scale before its own first pop changes it.
  const Case cases[] = {{"on start, unit scale", Pop::Trigger::start, false, 1},
                        {"on enable, initial scale", Pop::Trigger::onEnable, true, 2},
                        {"on start, initial scale", Pop::Trigger::start, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pops = 0;
    SceneObject& object = engine.scene().createObject("badge");
    // The object itself stands at scale 2 in each case. Without useInitialScale the curve is
    // applied to 1 instead, so the pop ends at 1 and not at the scale the object had.
    Pop& pop = makePop(object, c.trigger, 2, c.useInitialScale);
    object.setActive(true);
    frames(1);  // both triggers have fired by the end of the first frame
    EXPECT_EQ(pops, 1);
    expectScale(object, c.base * 0.1f, "during the delay: the curve's start");
    afterPop(0.25);
    expectScale(object, c.base * 0.1f, "end of the delay");
    afterPop(0.5);
    // Half a second after the trigger is 0.25 s past the delay, the middle of the run. The curve
    // gives 0.1 + 0.5 × 0.9 = 0.55, which is a scale of 1.1 for a base of 2.
    expectScale(object, c.base * 0.55f, "half way");
    afterPop(0.75);
    EXPECT_TRUE(pop.isPopping()) << "the end itself is still a step";
    frames(1);
    EXPECT_FALSE(pop.isPopping());
    expectScale(object, c.base, "done");
    object.destroy();
    frames(1);
  }
}

TEST_F(MotionComponentsTest, PopOutOfAnItemThatPopsInOnEnableHidesOrRemovesIt) {
  struct Case {
    Pop::Trigger trigger;
    Pop::CompleteAction action;
    bool active, alive;
  };
  // The last row is the exception: an item that pops on start stays alive and active after popping
  // out, even with destroy set.
  const Case cases[] = {{Pop::Trigger::onEnable, Pop::CompleteAction::disable, false, true},
                        {Pop::Trigger::onEnable, Pop::CompleteAction::destroy, false, false},
                        {Pop::Trigger::onEnable, Pop::CompleteAction::none, true, true},
                        {Pop::Trigger::start, Pop::CompleteAction::destroy, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "trigger " << static_cast<int>(c.trigger) << ", action "
                                      << static_cast<int>(c.action));
    SceneObject& object = engine.scene().createObject("badge");
    Pop& pop = makePop(object, c.trigger, 1, false);
    pop.onCompleteInverse = c.action;
    Ref<SceneObject> ref(object);
    object.setActive(true);
    // Eight frames are 1 s, enough for the 0.75 s of delay and pop-in to be over before the
    // pop-out begins.
    frames(8);
    ASSERT_FALSE(pop.isPopping());
    // Pops out with a delay of 0, so popTime is now the start of the run itself. After 0.375 s it
    // is three quarters through, where the inverse curve has come down from 1 to 0.25.
    pop.perform(0, true);
    afterPop(0.375);
    expectScale(object, 0.25f, "popping out");
    // The run reaches its end at 0.5 s, which is still a step; the frame after it, at 0.625 s,
    // carries out the completion action.
    afterPop(0.625);
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
    if (ref) {
      EXPECT_EQ(object.activeSelf(), c.active);
      object.destroy();
    }
    frames(1);
  }
}

TEST_F(MotionComponentsTest, FastSpinSpinsUpForItsDurationAndGrowsWithinTwiceItsScale) {
  SceneObject& object = engine.scene().createObject("icon");
  object.transform().setLocalScale({3, 3, 3});
  auto& spin = object.addComponent<FastSpin>();
  spin.curve = AnimationCurve::constant(1);
  spin.sleepVelocity = 1;
  spin.speed = 150;
  spin.duration = 0.5f;
  frames(1);
  // Asleep, the velocity of 1 would scale the object to a hundredth of its size, because the
  // factor is velocity × 0.01; the lower bound of 1 keeps it at 3. At 150 the factor is 1.5.
  EXPECT_FLOAT_EQ(spin.velocity(), 1);
  expectScale(object, 3, "asleep: never below the initial scale");
  spin.startSpinning();
  frames(1);
  EXPECT_FLOAT_EQ(spin.velocity(), 150);
  expectScale(object, 3 * 1.5f, "velocity × multiplier");
  // The new speed is read while the spin is under way. It would give a factor of 5, which the
  // upper bound cuts to 2.
  spin.speed = 500;
  frames(1);
  expectScale(object, 3 * 2.0f, "never above twice the initial scale");
  // These make five frames since the spin began, 0.625 s, so its 0.5 s are over and the velocity
  // falls back to the sleep velocity.
  frames(3);
  EXPECT_FLOAT_EQ(spin.velocity(), 1) << "the spin-up is over";
  expectScale(object, 3, "back to the initial scale");
}

TEST_F(MotionComponentsTest, FastSpinTurnsByItsVelocityEachFramePastAQuarterTurn) {
  SceneObject& object = engine.scene().createObject("icon");
  auto& spin = object.addComponent<FastSpin>();
  spin.axis = FastSpin::Axis::x;
  spin.sleepVelocity = 40;  // degrees per frame, whatever the frame's length
  // Four frames of 40 degrees make 160. Going past 90 matters because an angle about x that is
  // read back from a quaternion can fold over there, and a turn summed up that way would go wrong.
  frames(4);
  EXPECT_NEAR(math::angle(object.transform().localRotation(), math::euler(160, 0, 0)), 0, 0.05f);
}

TEST_F(MotionComponentsTest, FastSpinWithoutSleepVelocityComesToRestOnAWholeTurn) {
  SceneObject& object = engine.scene().createObject("icon");
  auto& spin = object.addComponent<FastSpin>();
  spin.axis = FastSpin::Axis::y;
  spin.curve = AnimationCurve::constant(1);
  spin.speed = 70;  // no whole number of frames makes a whole turn of it
  spin.duration = 0.3f;
  frames(1);
  spin.startSpinning();
  frames(1);
  // Without this check, a spin that never began would pass the test, since it rests at the
  // starting rotation too.
  EXPECT_GT(math::angle(object.transform().localRotation(), Quat{1, 0, 0, 0}), 10) << "spinning";
  // The 15 s leave ample time after the 0.3 s spin to finish the turn in progress.
  frames(120);
  EXPECT_NEAR(math::angle(object.transform().localRotation(), Quat{1, 0, 0, 0}), 0, 0.05f)
      << "a flat icon must not stop edge-on";
  frames(10);
  EXPECT_NEAR(math::angle(object.transform().localRotation(), Quat{1, 0, 0, 0}), 0, 0.05f) << "and stays there";
}

TEST_F(MotionComponentsTest, RotateAnimationTurnsAboutItsLocalAxisOnScaledTime) {
  SceneObject& parent = engine.scene().createObject("parent");
  // The turned parent and the tilted object give the object's, the parent's and the world's y axis
  // three different directions, so a turn about the wrong one cannot match.
  parent.transform().setRotation(math::euler(90, 0, 0));
  SceneObject& object = engine.scene().createObject("fan", &parent.transform());
  object.transform().setLocalRotation(math::euler(0, 0, 30));
  auto& rotate = object.addComponent<RotateAnimation>();
  rotate.axis = RotateAnimation::Axis::y;
  rotate.speed = 90;
  // Eight frames are 1 s, so the fan turns by 90 degrees. The eight frames at time scale 0 must
  // add nothing.
  frames(8);
  engine.clock().setTimeScale(0);
  frames(8);
  // The turn stands on the right of the starting rotation, which makes it a turn about the
  // object's own axis; the other order would turn it about the parent's.
  Quat expected = math::euler(0, 0, 30) * math::angleAxis(90, {0, 1, 0});
  EXPECT_NEAR(math::angle(object.transform().localRotation(), expected), 0, 0.05f);
}

TEST_F(MotionComponentsTest, RandomOffsetStartsTheCurrentStateAtARandomPoint) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 100;  // long, so a frame's advance is small against the offset
  clip->tracks.push_back({"", AnimationClip::Property::positionX, AnimationCurve::linear(0, 0, 100, 100), {}, 0});
  std::vector<Animator*> animators;
  for (int i = 0; i < 3; ++i) {
    auto& animator = engine.scene().createObject("tree").addComponent<Animator>();
    animator.addState("Idle", clip);
    animator.addState("Sway", clip);
    animator.object().addComponent<RandomAnimationOffset>();
    animators.push_back(&animator);
  }
  // The state changes before the first frame, so the offset must be applied to whatever is playing
  // then and not to the first state added.
  animators[2]->play("Sway");
  // A second generator with the same seed yields the same sequence, so each value drawn in the
  // loop predicts the offset of one animator. This depends on the animators drawing in the order
  // they were created, with no other draw in between.
  Random expected(1);  // the engine's seed in these tests
  frames(1);
  // The first frame also moves the clip on by 0.125 / 100 = 0.00125 of its length, which is taken
  // off to get back to the bare offset.
  float advance = static_cast<float>(frameSeconds) / clip->length;
  for (Animator* animator : animators) {
    float offset = animator->normalizedTime() - advance;
    EXPECT_NEAR(offset, expected.value(), 1e-5f) << "offsets come from the seeded random source, in start order";
    float t = animator->normalizedTime();
    // The clip moves x from 0 to 100 over its length, so x is 100 times the fraction played.
    // Dropping the whole part covers an offset close to 1 that the frame's advance carries into
    // the next round.
    EXPECT_NEAR(animator->transform().localPosition().x, (t - std::floor(t)) * 100, 1e-3f) << "and shows it";
  }
  EXPECT_NE(animators[0]->normalizedTime(), animators[1]->normalizedTime());
  EXPECT_EQ(animators[2]->currentStateName(), "Sway") << "the state it was in";
}

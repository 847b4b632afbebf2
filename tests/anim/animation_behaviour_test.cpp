/*
 * Drives probe animations frame by frame and checks the values they apply together with the order
 * of the events they cause. Probe and listeners write into one shared event list, so a single
 * comparison covers the order between the animation's own hooks and its listeners. Most cases step
 * a clock of 1/8 s frames, where times and curve values come out exact; the first test uses the
 * engine fixture's usual frame rate and so needs tolerances. The done state of a probe is a fixed
 * 1 or 0, and several curves end elsewhere so that the last step and the end can be told apart.
 */
#include "anim/animation_behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/animation_probe.h"
#include "support/engine_fixture.h"

using ::testing::ElementsAre;
using Action = AnimationBehaviour::CompletionAction;

namespace {
float easeInOut(float t) { return AnimationCurve::easeInOut().evaluate(t); }
}  // namespace

// The game's usual frame rate and the default curve: the timing as players see it.
class AnimationTimingTest : public EngineTest {};

TEST_F(AnimationTimingTest, ForwardRunAppliesStartAtOnceMidpointHalfwayAndDoneAtFirstStepPastTheDuration) {
  Events events;
  SceneObject& object = createObject();
  auto& animation = object.addComponent<ProbeAnimation>(events);
  EventListener listener(events);
  animation.registerCallback(listener);
  animation.onCompletion = Action::disable;
  // Starting the run at 10 s instead of near zero shows that elapsed time is measured from the
  // run's own beginning: measured from zero, it would be past its 0.3 s at once.
  frames(1);
  seconds(10.0 - engine.clock().unscaledTime());
  double start = engine.clock().time();
  ASSERT_NEAR(start, 10.0, 1e-5);

  animation.beginAnimation();
  EXPECT_FLOAT_EQ(animation.value, easeInOut(0));
  EXPECT_TRUE(animation.isPlaying());

  while (engine.clock().time() + 1e-6 < start + 0.15) frames(1);
  // The 1e-6 in the loop condition keeps rounding in the summed frame times from costing one more
  // frame, which would carry the value past the midpoint.
  EXPECT_NEAR(animation.value, easeInOut(0.5f), 1e-4);

  // Step frame by frame: the run ends exactly at the first frame whose elapsed time is past 0.3 s.
  while (engine.clock().time() - start <= animation.duration) {
    EXPECT_TRUE(animation.isPlaying()) << "at " << engine.clock().time();
    frames(1);
  }
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 1);
  EXPECT_TRUE(listener.objectActiveAtDone) << "listeners hear animationDone before the completion action";
  EXPECT_FALSE(object.activeSelf());
  // Just the last two events are compared, because how many progress events come before them
  // depends on the frame rate.
  EXPECT_THAT(std::vector<std::string>(events.end() - 2, events.end()), ElementsAre("done", "listener done"));
}

TEST_F(ExactClockTest, ProgressFollowsTheCurveOfTheDirection) {
  struct Case {
    const char* name;
    bool backwards;
    AnimationCurve curve;
    float t;
    float expected;
  };
  // Ease-in-out is 3t² − 2t³, so at 0.25 it gives 0.1875 − 0.03125 = 0.15625. A backward run reads
  // its curve from 1 down to 0: after a quarter of the time it stands at 0.75, where the symmetric
  // curve gives 1 − 0.15625.
  const Case cases[] = {
      {"linear forwards", false, AnimationCurve::linear(), 0.25f, 0.25f},
      {"ease-in-out forwards", false, AnimationCurve::easeInOut(), 0.25f, 0.15625f},
      {"overshooting forwards, unclamped", false, AnimationCurve::linear(0, 0, 1, 2), 0.75f, 1.5f},
      {"linear backwards", true, AnimationCurve::linear(), 0.25f, 0.75f},
      {"ease-in-out backwards", true, AnimationCurve::easeInOut(), 0.25f, 1 - 0.15625f},
  };
  for (const Case& c : cases) {
    ProbeAnimation& animation = makeProbe();
    // Each direction reads only its own curve.
    (c.backwards ? animation.backCurve : animation.curve) = c.curve;
    (c.backwards ? animation.curve : animation.backCurve) = AnimationCurve::constant(7);
    // The constant 7 in the other curve matches no expected value, so reading the wrong curve
    // shows up in the result.
    c.backwards ? animation.beginAnimationBack() : animation.beginAnimation();
    // The probe lasts 1 s, so t is also the elapsed seconds: 0.25 / 0.125 = 2 frames and 0.75
    // makes 6. A new case needs a t that is a multiple of 1/8, or the cast drops the remainder.
    frames(static_cast<int>(c.t / frameSeconds));
    EXPECT_FLOAT_EQ(animation.value, c.expected) << c.name;
  }
}

TEST_F(ExactClockTest, TimeOneIsStillAStepAndTheRunEndsOnTheNextOne) {
  ProbeAnimation& animation = makeProbe();
  animation.duration = 0.5f;
  animation.curve = AnimationCurve::linear(0, 0, 1, 0.9f);  // tells curve(1) apart from the done state
  animation.beginAnimation();
  // Four frames of 0.125 s are exactly the 0.5 s duration, so t is 1 and curve(1) = 0.9 is
  // applied. Only a time past the duration ends the run, which the fifth frame brings along with
  // the done state's 1.
  frames(4);
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 0.9f);
  frames(1);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 1);
}

TEST_F(ExactClockTest, BackwardRunGoesFromEndToStartAndEndsInTheFromState) {
  ProbeAnimation& animation = makeProbe();
  animation.durationBack = 0.5f;
  animation.duration = 4;  // a backward run must not use the forward duration
  animation.curve = AnimationCurve::easeInOut();
  animation.backCurve = AnimationCurve::easeInOut();
  animation.beginAnimationBack();
  EXPECT_TRUE(animation.isPlayBack());
  EXPECT_FLOAT_EQ(animation.value, 1);
  // Two frames are 0.25 s of 0.5 s, and ease-in-out is 0.5 at the middle. Measured against the 4 s
  // forward duration, the value would still be close to 1.
  frames(2);
  EXPECT_FLOAT_EQ(animation.value, 0.5f);
  // Three more frames make 0.625 s, the first step past the backward duration.
  frames(3);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 0);
  EXPECT_EQ(events.back(), "done back");
}

TEST_F(ExactClockTest, CompletionActionOfTheDirectionRunsAfterTheListenersHearDone) {
  struct Case {
    bool backwards;
    Action action;
  };
  const Case cases[] = {{false, Action::none},    {false, Action::disable}, {false, Action::destroy},
                        {false, Action::loop},    {true, Action::none},     {true, Action::disable},
                        {true, Action::destroy},  {true, Action::loop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "backwards " << c.backwards << ", action " << static_cast<int>(c.action));
    SceneObject& object = engine.scene().createObject("animated");
    ProbeAnimation& animation = addProbe(object);
    EventListener listener(events);
    animation.registerCallback(listener);
    // The other direction's action is a trap: it must not run.
    (c.backwards ? animation.onBackCompletion : animation.onCompletion) = c.action;
    (c.backwards ? animation.onCompletion : animation.onBackCompletion) = Action::destroy;
    // The Ref turns false once the object is destroyed, so it must be asked before the plain
    // references are used again.
    Ref<SceneObject> ref(object);
    c.backwards ? animation.beginAnimationBack() : animation.beginAnimation();
    // Eight frames bring the 1 s run to t = 1, which is still a step. Clearing the list here
    // leaves just the events of the ninth frame, in which the run ends.
    frames(8);
    events.clear();
    frames(1);

    const char* done = c.backwards ? "done back" : "done";
    if (c.action == Action::loop)
      // A loop starts a new run at once, always forwards, and announces it.
      EXPECT_THAT(events, ElementsAre(done, "listener done", "begin", "progress", "listener progress", "listener begin"));
    else
      EXPECT_THAT(events, ElementsAre(done, "listener done"));
    // The listener noted this inside animationDone, so it holds even for disable and destroy,
    // which act afterwards.
    EXPECT_TRUE(listener.objectActiveAtDone);
    switch (c.action) {
      case Action::none:
        EXPECT_TRUE(ref && object.activeSelf() && animation.enabled());
        EXPECT_FALSE(animation.isPlaying());
        break;
      case Action::disable:
        EXPECT_TRUE(ref);
        EXPECT_FALSE(object.activeSelf());
        break;
      case Action::destroy: EXPECT_FALSE(ref); break;
      case Action::loop:
        EXPECT_TRUE(animation.isPlaying());
        EXPECT_FALSE(animation.isPlayBack());
        EXPECT_FLOAT_EQ(animation.value, 0);
        break;
    }
    // The object goes before the next case because a looping probe left alive would keep writing
    // into the shared event list.
    if (ref) object.destroy();
    frames(1);
  }
}

TEST_F(ExactClockTest, ListenersSeeTheFirstProgressBeforeTheBeginning) {
  ProbeAnimation& animation = makeProbe();
  EventListener first(events), second(events);
  animation.registerCallback(first);
  animation.registerCallback(second);
  animation.beginAnimation();
  // The animation's own hook runs first at each stage. Progress 0 then reaches both listeners
  // before either is told of the beginning, so a listener that reacts to the beginning finds the
  // starting value already applied.
  EXPECT_THAT(events, ElementsAre("begin", "progress", "listener progress", "listener progress", "listener begin",
                                  "listener begin"));
  EXPECT_FLOAT_EQ(first.lastProgress, 0);
}

TEST_F(ExactClockTest, DisablingARunningAnimationEndsTheRunAtOnce) {
  struct Case {
    const char* name;
    bool deactivateObject;
    Action action;
  };
  const Case cases[] = {{"component disabled, disable", false, Action::disable},
                        {"object deactivated, none", true, Action::none},
                        {"component disabled, loop", false, Action::loop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = engine.scene().createObject("animated");
    ProbeAnimation& animation = addProbe(object);
    EventListener listener(events);
    animation.registerCallback(listener);
    animation.onCompletion = c.action;
    animation.beginAnimation();
    // Two frames leave the value at 0.25, so the 1 expected below can come only from the done
    // state.
    frames(2);
    events.clear();
    if (c.deactivateObject)
      object.setActive(false);
    else
      animation.setEnabled(false);
    // Ending early skips the rest of the progress and goes straight to the done state, but
    // listeners and completion action still get their turn as in a run that ended by itself.
    EXPECT_THAT(events, ElementsAre("done", "listener done"));
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_FLOAT_EQ(animation.value, 1);
    if (c.action == Action::disable) {
      EXPECT_FALSE(object.activeSelf());
    }
    if (c.action == Action::loop) {
      EXPECT_FALSE(animation.enabled()) << "switching a looping animation off does not switch it back on";
    }
    object.destroy();
    frames(1);
  }
}

TEST_F(ExactClockTest, StartsByItselfOnStartOnceAndOnEnableEachTime) {
  // Set up asleep, as a template is: the start modes are in place before the components wake.
  SceneObject& holder = engine.scene().createObject("animated");
  holder.setActive(false);
  ProbeAnimation& never = addProbe(holder);
  ProbeAnimation& onStart = addProbe(holder);
  onStart.startAnimation = AnimationBehaviour::AnimationStart::onStart;
  ProbeAnimation& onEnable = addProbe(holder);
  onEnable.startAnimation = AnimationBehaviour::AnimationStart::onEnable;
  // A run of 0.25 s covers two frames, so the four frames further down take both runs past their
  // end before the restart is tried.
  for (ProbeAnimation* a : {&never, &onStart, &onEnable}) a->duration = 0.25f;
  holder.setActive(true);
  EXPECT_TRUE(onEnable.isPlaying());
  EXPECT_FALSE(onStart.isPlaying()) << "starts when it first runs, not when enabled";
  frames(1);
  EXPECT_FALSE(never.isPlaying());
  EXPECT_TRUE(onStart.isPlaying());
  frames(4);
  ASSERT_FALSE(onStart.isPlaying());
  ASSERT_FALSE(onEnable.isPlaying());

  for (ProbeAnimation* a : {&onStart, &onEnable}) {
    a->setEnabled(false);
    a->setEnabled(true);
  }
  // This frame gives both modes the chance to begin again. A component starts once in its life, so
  // onStart stays idle, while onEnable has begun a new run with the switch back on.
  frames(1);
  EXPECT_FALSE(onStart.isPlaying());
  EXPECT_TRUE(onEnable.isPlaying());
}

TEST_F(ExactClockTest, RunsOnTheTimeStreamItIsSetTo) {
  ProbeAnimation& scaled = makeProbe();
  ProbeAnimation& real = makeProbe();
  real.setIgnoreTimeScale(true);
  scaled.beginAnimation();
  real.beginAnimation();
  engine.clock().setTimeScale(0);
  // With a time scale of 0 the scaled clock stands still, while the unscaled one moves 4 × 0.125 =
  // 0.5 s, half of the 1 s run.
  frames(4);
  EXPECT_FLOAT_EQ(scaled.value, 0);
  EXPECT_FLOAT_EQ(real.value, 0.5f);
  engine.clock().setTimeScale(0.5f);
  frames(2);
  // Two frames at half speed add 2 × 0.125 × 0.5 = 0.125 s, counted on from the standstill without
  // a jump.
  EXPECT_FLOAT_EQ(scaled.value, 0.125f);
}

TEST_F(ExactClockTest, JumpsAndResetsNeverStartTheClock) {
  ProbeAnimation& animation = makeProbe();
  EventListener listener(events);
  animation.registerCallback(listener);
  animation.curve = AnimationCurve::linear(0, 0, 1, 2);
  animation.backCurve = AnimationCurve::linear(0, 0, 1, 4);
  struct Case {
    bool done;
    float progress;
    bool backwards;
    float expectedValue;
    const char* expectedEvent;
  };
  // The curves end at 2 and 4 so that the same progress of 0.25 tells them apart: 0.5 forwards, 1
  // backwards. In the done cases no curve is read, and the value is the probe's own done state for
  // that direction.
  const Case cases[] = {
      {false, 0.25f, false, 0.5f, "progress"},  // curve(0.25)
      {false, 0.25f, true, 1.0f, "progress"},   // backCurve(0.25), used as it stands
      {true, 0, true, 0.0f, "done back"},
      {true, 1, false, 1.0f, "done"},
  };
  for (const Case& c : cases) {
    events.clear();
    animation.invokeProgress(c.done, c.progress, c.backwards);
    EXPECT_FLOAT_EQ(animation.value, c.expectedValue);
    EXPECT_EQ(animation.isPlayBack(), c.backwards);
    EXPECT_THAT(events, ElementsAre(c.expectedEvent)) << "no listener, no completion action";
  }
  events.clear();
  // The destroying action is a trap: had the reset started the clock, the ten frames, 1.25 s,
  // would outlast the 1 s run, add events and remove the object.
  animation.onCompletion = Action::destroy;
  animation.resetAnimation(true);
  EXPECT_THAT(events, ElementsAre("begin", "listener begin"));
  EXPECT_TRUE(animation.isPlayBack());
  frames(10);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_EQ(events.size(), 2u);
}

TEST(AnimationMapProgress, MapsIntoTheSubInterval) {
  struct Case {
    float progress, start, end;
    bool clamped;
    float expected;
  };
  // The result is (progress − start) / (end − start): for 0.4 in 0.2 to 0.6 that is 0.2 / 0.4 =
  // 0.5, and for 0.7 it is 1.25, which clamping cuts to 1. An interval of no length cannot be
  // divided by, so it acts as a step: 1 once progress has reached it, 0 before.
  const Case cases[] = {{0.1f, 0.2f, 0.6f, true, 0},       {0.4f, 0.2f, 0.6f, true, 0.5f},
                        {0.7f, 0.2f, 0.6f, true, 1},       {0.7f, 0.2f, 0.6f, false, 1.25f},
                        {0.1f, 0.2f, 0.6f, false, -0.25f}, {0.5f, 0.5f, 0.5f, true, 1},
                        {0.4f, 0.5f, 0.5f, false, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(AnimationBehaviour::mapProgress(c.progress, c.start, c.end, c.clamped), c.expected)
        << c.progress << " in [" << c.start << ", " << c.end << "] clamped " << c.clamped;
}

TEST_F(ExactClockTest, ZeroDurationShowsTheEndAndEndsOnTheNextStep) {
  ProbeAnimation& animation = makeProbe();
  animation.duration = 0;
  animation.curve = AnimationCurve::linear(0, 0, 1, 0.9f);
  animation.beginAnimation();
  // With no duration to divide by, the beginning shows curve(1) at once instead of curve(0). The
  // run still counts as playing until the next frame, which applies the done state.
  EXPECT_FLOAT_EQ(animation.value, 0.9f);
  frames(1);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 1);
}

TEST_F(ExactClockTest, ADestroyedListenerIsNoLongerTold) {
  ProbeAnimation& animation = makeProbe();
  Events gone;
  auto listener = std::make_unique<EventListener>(gone);
  EventListener kept(events);
  animation.registerCallback(*listener);
  animation.registerCallback(kept);
  // The listener is destroyed while still registered and nothing here unregisters it, so its own
  // end must take it off the animation's list. It wrote to a separate list, which means the
  // listener events below come from the kept one.
  listener.reset();
  animation.beginAnimation();
  EXPECT_THAT(events, ElementsAre("begin", "progress", "listener progress", "listener begin"));
}

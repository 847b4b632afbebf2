#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/animation_behaviour.h"
#include "anim/animation_probe.h"

using ::testing::ElementsAre;

namespace {
// Plays an animation the usual way a caller's routine does: reset, then wait on one run.
class AnimationDriver : public Component {
 public:
  Ref<ProbeAnimation> animation;
  bool reset = true;
  bool finished = false;
  Routine play() {
    if (reset) animation->resetAnimation(false);
    co_await animation->animationRoutine();
    finished = true;
  }
};
}  // namespace

class AnimationRoutineTest : public ExactClockTest {
 protected:
  AnimationDriver& makeDriver(ProbeAnimation& animation) {
    auto& driver = engine.scene().createObject("driver").addComponent<AnimationDriver>();
    driver.animation = animation;
    return driver;
  }
};

TEST_F(AnimationRoutineTest, RunsOneRunWithoutAnnouncingItOrEnablingTheComponent) {
  for (bool componentEnabled : {false, true}) {
    SCOPED_TRACE(componentEnabled ? "component enabled" : "component disabled");
    ProbeAnimation& animation = makeProbe();
    EventListener listener(events);
    animation.registerCallback(listener);
    animation.setEnabled(componentEnabled);
    AnimationDriver& driver = makeDriver(animation);
    driver.reset = false;
    events.clear();
    driver.startRoutine(driver.play());
    EXPECT_THAT(events, ElementsAre("progress", "listener progress"));
    frames(8);
    EXPECT_FLOAT_EQ(animation.value, 1);
    EXPECT_FALSE(driver.finished);
    frames(1);
    EXPECT_TRUE(driver.finished);
    EXPECT_EQ(animation.enabled(), componentEnabled);
    // One step a frame, from t = 0 to t = 1, whether or not the frame step could also reach it.
    EXPECT_EQ(animation.progressCalls, 9);
    EXPECT_EQ(events.back(), "listener done");
  }
}

TEST_F(AnimationRoutineTest, PauseHoldsTheRunAndTimeSpentPausedStillCounts) {
  ProbeAnimation& animation = makeProbe();  // enabled: the pause must hold against the frame step too
  EventListener listener(events);
  animation.registerCallback(listener);
  AnimationDriver& driver = makeDriver(animation);
  driver.startRoutine(driver.play());
  EXPECT_THAT(events, ElementsAre("begin", "listener begin", "progress", "listener progress"));
  frames(2);
  animation.setPaused(true);
  frames(1);  // the wait under way began unpaused, so this frame still steps
  float held = animation.value;
  EXPECT_FLOAT_EQ(held, 0.375f);
  frames(12);
  EXPECT_FLOAT_EQ(animation.value, held);
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_FALSE(driver.finished);

  animation.setPaused(false);
  events.clear();
  frames(2);
  // The first step after the pause is already past the end: no progress in between.
  EXPECT_THAT(events, ElementsAre("done", "listener done"));
  EXPECT_TRUE(driver.finished);
}

TEST_F(AnimationRoutineTest, ARoutineDroppedMidRunLeavesTheRunToTheFrameStep) {
  ProbeAnimation& animation = makeProbe();
  AnimationDriver& driver = makeDriver(animation);
  driver.startRoutine(driver.play());
  frames(3);
  driver.object().destroy();
  frames(1);
  EXPECT_TRUE(animation.isPlaying());
  frames(6);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_FLOAT_EQ(animation.value, 1);
}

TEST_F(AnimationRoutineTest, ACallerWaitingOnADestroyedAnimationGoesOn) {
  ProbeAnimation& animation = makeProbe();
  AnimationDriver& driver = makeDriver(animation);
  driver.startRoutine(driver.play());
  frames(2);
  animation.object().destroy();
  frames(2);
  EXPECT_TRUE(driver.finished);
}

TEST_F(AnimationRoutineTest, BeginningARunTakesItOverFromTheRoutine) {
  ProbeAnimation& animation = makeProbe();
  animation.onCompletion = AnimationBehaviour::CompletionAction::loop;
  AnimationDriver& driver = makeDriver(animation);
  driver.startRoutine(driver.play());
  frames(9);
  // The routine's run ended and the loop carries on under the frame step.
  EXPECT_TRUE(driver.finished);
  EXPECT_TRUE(animation.isPlaying());
  int before = animation.progressCalls;
  frames(2);
  EXPECT_EQ(animation.progressCalls, before + 2);
}

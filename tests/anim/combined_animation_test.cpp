/*
 * Runs one CombinedAnimation over probe parts and checks that it alone sets their progress,
 * direction and done state. The fixture gives two parts half of the combined progress each and
 * disables their components, so a value that moves was moved by the combined run; a third probe is
 * wired in but switched off. The parts' listeners write into a list of their own, apart from the
 * probes' events.
 */
#include "anim/combined_animation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "anim/animation_probe.h"

using ::testing::ElementsAre;

class CombinedAnimationTest : public ExactClockTest {
 protected:
  // Two parts over the first and second half of the combined progress; each doubles its share with its own curve.
  void SetUp() override {
    for (ProbeAnimation** part : {&first, &second}) {
      *part = &makeProbe();
      (*part)->curve = AnimationCurve::linear(0, 0, 1, 2);
      (*part)->backCurve = AnimationCurve::linear(0, 0, 1, 2);
      (*part)->onCompletion = AnimationBehaviour::CompletionAction::destroy;  // must never run
      (*part)->registerCallback(partListener);
      (*part)->setEnabled(false);  // the combined clock alone drives them
    }
    left = &makeProbe();
    combined = &engine.scene().createObject("combined").addComponent<CombinedAnimation>();
    combined->curve = AnimationCurve::linear();
    combined->backCurve = AnimationCurve::linear();
    combined->duration = combined->durationBack = 1;
    // Each entry holds the part, whether it takes part, and the start and end of its share.
    combined->animations = {{*first, true, 0, 0.5f}, {*second, true, 0.5f, 1}, {*left, false, 0, 1}};
  }

  Events partEvents;
  EventListener partListener{partEvents};
  ProbeAnimation* first = nullptr;
  ProbeAnimation* second = nullptr;
  ProbeAnimation* left = nullptr;
  CombinedAnimation* combined = nullptr;
};

TEST_F(CombinedAnimationTest, DrivesEachPartOverItsShareWithItsOwnCurve) {
  Ref<ProbeAnimation> firstRef(first), secondRef(second);
  combined->beginAnimation();
  EXPECT_THAT(partEvents, ElementsAre("listener begin", "listener begin")) << "only beginnings reach the parts' listeners";
  frames(2);  // combined progress 0.25
  EXPECT_FLOAT_EQ(first->value, 1);  // curve(0.5) of its own
  EXPECT_FLOAT_EQ(second->value, 0);
  // The first part is past its share and stays at its end, curve(1) = 2. The second is at (0.75 −
  // 0.5) / 0.5 = 0.5 of its share, doubled to 1.
  frames(4);  // 0.75
  EXPECT_FLOAT_EQ(first->value, 2);
  EXPECT_FLOAT_EQ(second->value, 1);
  frames(3);
  EXPECT_FALSE(combined->isPlaying());
  EXPECT_FLOAT_EQ(first->value, 1) << "done state";
  EXPECT_FLOAT_EQ(second->value, 1);
  EXPECT_EQ(left->value, -1) << "a reference that is not enabled takes no part";
  EXPECT_EQ(partEvents.size(), 2u);
  frames(1);
  ASSERT_TRUE(firstRef && secondRef) << "the parts' completion actions do not run";
  EXPECT_FALSE(first->isPlaying() || second->isPlaying()) << "nor their clocks";
}

TEST_F(CombinedAnimationTest, ABackwardRunTakesThePartsBackwardsToTheirStart) {
  combined->beginAnimationBack();
  EXPECT_TRUE(first->isPlayBack() && second->isPlayBack());
  EXPECT_FLOAT_EQ(first->value, 2);  // combined progress 1: each part at backCurve(1)
  // Six frames take 0.75 s off the progress. At 0.25 the first part is halfway through its share,
  // and the second is below its share and so at 0.
  frames(6);                         // progress 0.25
  EXPECT_FLOAT_EQ(first->value, 1);
  EXPECT_FLOAT_EQ(second->value, 0);
  frames(3);
  EXPECT_FALSE(combined->isPlaying());
  EXPECT_FLOAT_EQ(first->value, 0);
  EXPECT_FLOAT_EQ(second->value, 0);
  EXPECT_TRUE(first->isPlayBack());
}

// The interface animations: what a slide, a fade and a turn apply at a progress value, at the start of a run and
// when it is done, in both directions.
#include <gtest/gtest.h>

#include "anim/animation_probe.h"
#include "anim/ui_alpha_animation.h"
#include "anim/ui_position_animation.h"
#include "anim/ui_rotate_animation.h"
#include "engine/ui/ui.h"

namespace {
// Slides, fades and turns on a panel inside a canvas are checked in two ways: through
// invokeProgress(done, progress, backwards) for single values, and through beginAnimation or
// setVisible followed by frames for whole runs. A run lasts one second, which is eight frames of
// the test clock. The slide and the turn may overshoot their target while the fade is clamped, and
// for the slide and the turn, being done backwards also means standing at the target.
template <class A>
A& linear(SceneObject& object) {
  auto& a = object.addComponent<A>();
  a.curve = AnimationCurve::linear();
  a.backCurve = AnimationCurve::linear();
  a.duration = a.durationBack = 1;
  return a;
}

void expectVec2(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

class UIAnimationsTest : public ExactClockTest {
 protected:
  // Declared before rect, whose initialiser needs the canvas as its parent.
  Canvas& canvas = createCanvas(engine.scene(), "Canvas", {1280, 720});
  RectTransform& rect = createUIObject(engine.scene(), "Panel", &canvas.rectTransform());
};

TEST_F(UIAnimationsTest, ASlideStartsWhereTheRectangleIsAndOvershootsWithItsCurve) {
  // Set before beginAnimation, which reads it as the start of the slide.
  rect.setAnchoredPosition({10, 20});
  auto& slide = linear<UIPositionAnimation>(rect.object());
  slide.toPosition = {110, -80, 7};
  slide.animatePivotAndAnchor = true;
  slide.targetPivot = {1, 1};
  slide.targetAnchorMin = {0, 1};
  slide.targetAnchorMax = {1, 1};
  slide.beginAnimation();
  expectVec2(Vec2{slide.initialPosition}, {10, 20}, "read when the run began");
  // Four of eight frames: 10 + 100 * 0.5 = 60 and 20 - 100 * 0.5 = -30. Pivot and anchors set out
  // from 0.5, so a target of 1 gives 0.75 and a target of 0 gives 0.25.
  frames(4);  // half way
  expectVec2(rect.anchoredPosition(), {60, -30}, "position half way");
  expectVec2(rect.pivot(), {0.75f, 0.75f}, "pivot half way");
  expectVec2(rect.anchorMin(), {0.25f, 0.75f}, "anchor minimum half way");
  slide.curve = AnimationCurve::linear(0, 0, 1, 1.5f);
  // At 1.5 times the way, x is 10 + 150 and y is 20 - 150.
  slide.invokeProgress(false, 1, false);
  expectVec2(rect.anchoredPosition(), {160, -130}, "unclamped");
  slide.invokeProgress(true, 0, true);
  expectVec2(rect.anchoredPosition(), {110, -80}, "done backwards is the target too");
  expectVec2(rect.anchorMax(), {1, 1}, "anchors at the target");
}

TEST_F(UIAnimationsTest, ASlideThatKeepsItsInitialPositionStartsThereAndPerformImmediatelyJumpsToTheTarget) {
  // Far from the stored start, so a slide that read the rectangle after all would be noticed.
  rect.setAnchoredPosition({500, 500});
  auto& slide = linear<UIPositionAnimation>(rect.object());
  slide.readInitialPositionOnAnimation = false;
  slide.initialPosition = {0, 0, 0};
  slide.toPosition = {100, 0, 0};
  // The stored start is applied by this call itself, before a frame has run.
  slide.beginAnimation();
  expectVec2(rect.anchoredPosition(), {0, 0}, "from the stored start");
  // The zero pairs after the position would move the pivot to (0,0) if they were applied.
  slide.performImmediately({{-40, 30, 0}, {0, 0}, {0, 0}, {0, 0}});
  expectVec2(rect.anchoredPosition(), {-40, 30}, "target at once");
  EXPECT_EQ(rect.pivot(), Vec2(0.5f, 0.5f)) << "pivot untouched without animatePivotAndAnchor";
}

TEST_F(UIAnimationsTest, AFadeIsClampedAndOnlyAVisibleGroupTakesInput) {
  auto& fade = linear<UIAlphaAnimation>(rect.object());
  CanvasGroup& group = rect.object().addComponent<CanvasGroup>();
  fade.canvasGroup = group;
  struct Case {
    float value;
    bool interactable;
  };
  // The limit lies at 0.001 and is exclusive: a group at exactly 0.001 takes no input, one just
  // above it does.
  for (Case c : {Case{0, false}, Case{0.001f, false}, Case{0.0011f, true}, Case{1, true}}) {
    fade.setImmediately(c.value);
    EXPECT_EQ(group.interactable, c.interactable) << c.value;
    EXPECT_EQ(group.blocksRaycasts, c.interactable) << c.value;
  }
  // The curve runs from -0.5 to 1.5, leaving the range of an alpha at both ends.
  fade.curve = AnimationCurve::linear(0, -0.5f, 1, 1.5f);
  fade.invokeProgress(false, 0, false);
  EXPECT_EQ(group.alpha, 0) << "clamped below";
  fade.invokeProgress(false, 1, false);
  EXPECT_EQ(group.alpha, 1) << "clamped above";
}

TEST_F(UIAnimationsTest, SetVisibleShowsAndHidesAtOnceOrByARun) {
  auto& fade = linear<UIAlphaAnimation>(rect.object());
  // The second argument chooses between a run (true) and an immediate change (false).
  fade.setVisible(false, false);
  EXPECT_FALSE(rect.object().activeSelf());
  EXPECT_EQ(fade.currentValue(), 0);
  fade.setVisible(true, false);
  EXPECT_TRUE(rect.object().activeSelf());
  EXPECT_EQ(fade.currentValue(), 1);
  // Needed before the animated hide: this action at the end of the backward run is what
  // deactivates the object.
  fade.onBackCompletion = AnimationBehaviour::CompletionAction::disable;
  fade.setVisible(false, true);
  EXPECT_TRUE(rect.object().activeSelf()) << "stays until the run ends";
  // Ten frames, two more than the run needs.
  frames(10);
  EXPECT_FALSE(rect.object().activeSelf()) << "its back completion hides it";
  fade.setVisible(true, true);
  EXPECT_TRUE(rect.object().activeSelf());
  // Checked before a frame has passed, so the 0 comes from starting the run.
  EXPECT_EQ(fade.currentValue(), 0) << "a shown fade starts from nothing";
  frames(10);
  EXPECT_EQ(fade.currentValue(), 1);
}

TEST_F(UIAnimationsTest, ATurnIsUnclampedAboutItsAxisAndEndsAtTheToAngleEitherWay) {
  auto& turn = linear<UIRotateAnimation>(rect.object());
  turn.axis = UIRotateAnimation::Axis::y;
  turn.fromAngle = 0;
  turn.toAngle = 90;
  // The curve doubles the progress: 0.5 turns the full 90 and 1 turns 180.
  turn.curve = AnimationCurve::linear(0, 0, 1, 2);
  turn.invokeProgress(false, 0.5f, false);
  EXPECT_NEAR(math::angle(rect.transform().rotation(), math::angleAxis(90, {0, 1, 0})), 0, 0.01f);
  turn.invokeProgress(false, 1, false);
  EXPECT_NEAR(math::angle(rect.transform().rotation(), math::angleAxis(180, {0, 1, 0})), 0, 0.01f) << "overshoot";
  // Neither fromAngle 0 nor the curve's 180 is used at the end.
  turn.invokeProgress(true, 0, true);
  EXPECT_NEAR(math::angle(rect.transform().rotation(), math::angleAxis(90, {0, 1, 0})), 0, 0.01f)
      << "done backwards: the to-angle";
}

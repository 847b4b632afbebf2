// The focus highlight: it closes in on an interface element and follows it, and opens wide and hides again.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "anim/scale_animation.h"
#include "interface/ui_focus_on.h"
#include "support/engine_fixture.h"

namespace {

// Takes the focus highlight through one whole round: hidden when built, closed in on a target,
// then opened and hidden again. Each animation gets a full second to finish before the result is
// read.
class UIFocusOnTest : public EngineTest {};

TEST_F(UIFocusOnTest, ClosesInOnAnElementFollowsItAndOpensAwayAgain) {
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  RectTransform& root = *canvas.object().getComponent<RectTransform>();
  RectTransform& target = createUIObject(scene(), "Target", &root);
  // An off-centre target, a quarter in from the left and a quarter down from the top, so a circle
  // left in the middle of the canvas would fail the distance check.
  target.setAnchors({0.25f, 0.75f}, {0.25f, 0.75f});
  target.setSizeDelta({80, 80});
  UIFocusOn& focus = buildFocusHighlight(root);
  frames(1);
  SceneObject& circle = focus.circleScale->object();
  EXPECT_FALSE(circle.activeSelf());
  EXPECT_FALSE(focus.darkBack->activeSelf());

  // Starting at ten times the size means that the scale of 1 read later must come from the
  // animation.
  circle.transform().setLocalScale({10, 10, 1});
  focus.focusOnUI(target, 0.05f);
  seconds(1);
  EXPECT_TRUE(circle.activeSelf());
  EXPECT_TRUE(focus.darkBack->activeSelf()) << "nothing else takes touches";
  EXPECT_NEAR(circle.transform().localScale().x, 1, 1e-4f);
  EXPECT_NEAR(glm::distance(Vec2{circle.transform().position()}, Vec2{target.worldCenter()}), 0, 1);

  // The handle is taken before unfocus, which starts an animation of its own in place of this one.
  RoutineHandle closing = focus.currentAnimation();
  focus.unfocus();
  EXPECT_FALSE(focus.isRunning(closing)) << "a new animation stops the one before";
  seconds(1);
  EXPECT_FALSE(circle.activeSelf());
  EXPECT_FALSE(focus.darkBack->activeSelf());
}

}  // namespace

// A scrolling list: a drag moves its content within bounds and takes the press from a button under it, a tap
// still clicks the button, a fling glides on and slows down, the wheel scrolls it, and a dialog over the list
// keeps it still.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

class ScrollTest : public EngineTest {
 protected:
  ScrollTest() {
    engine.device().setScreenSize(800, 600);
    // A viewport 200 high in the middle of the screen, its content 1000 high with a button at its top.
    RectTransform& viewport = createUIObject(scene(), "viewport", &canvas.rectTransform());
    viewport.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    viewport.setSizeDelta({300, 200});
    viewport.object().addComponent<HitArea>();
    scroll = &viewport.object().addComponent<ScrollRect>();
    RectTransform& content = createUIObject(scene(), "content", &viewport);
    content.setAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 1000});
    scroll->content = content;
    RectTransform& cell = createUIObject(scene(), "cell", &content);
    cell.setAnchors({0, 1}, {1, 1});
    cell.setPivot({0.5f, 1});
    cell.setSizeDelta({0, 100});
    cell.object().addComponent<Image>();
    button = &cell.object().addComponent<Button>();
    button->onClick.addListener([this] { ++clicks; });
    frames(1);
  }
  void touch(TouchPhase phase, Vec2 p) {
    engine.input().push(TouchEvent{0, phase, p});
    frames(1);
  }
  // A drag from (400, y0) to (400, y1) in `steps` moves of one frame each, then the lift.
  void drag(float y0, float y1, int steps) {
    touch(TouchPhase::began, {400, y0});
    for (int i = 1; i <= steps; ++i) touch(TouchPhase::moved, {400, y0 + (y1 - y0) * i / steps});
    touch(TouchPhase::ended, {400, y1});
  }

  Canvas& canvas = createCanvas(scene(), "canvas", {800, 600});
  ScrollRect* scroll = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, ATapClicksTheButtonAndADragScrollsInsteadWithinTheEnds) {
  EXPECT_EQ(scroll->maxScroll(), 800);
  touch(TouchPhase::began, {400, 350});
  touch(TouchPhase::ended, {400, 352});
  EXPECT_EQ(clicks, 1) << "a press that barely moves is a tap";
  EXPECT_EQ(scroll->scrollPosition(), 0);

  // Up by 150 pixels scrolls down the list by as much, less the way the press went before it became a drag, and
  // the button under it stays quiet.
  drag(210, 360, 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(scroll->scrollPosition(), 150, scroll->dragThresholdPx + 1);

  scroll->setScrollPosition(100);
  drag(390, 210, 10);  // down by more than the list has above it
  frames(120);
  EXPECT_EQ(scroll->scrollPosition(), 0) << "never above the top";
  scroll->setScrollPosition(5000);
  EXPECT_EQ(scroll->scrollPosition(), 800) << "nor past the bottom";
}

TEST_F(ScrollTest, AFlingGlidesOnAndSlowsToAStop) {
  drag(320, 420, 4);
  float released = scroll->scrollPosition();
  EXPECT_GT(scroll->velocity(), 100);
  frames(30);
  float half = scroll->scrollPosition();
  EXPECT_GT(half, released) << "it glides on";
  frames(600);
  EXPECT_EQ(scroll->velocity(), 0);
  float rest = scroll->scrollPosition();
  frames(10);
  EXPECT_EQ(scroll->scrollPosition(), rest) << "and stops";
  EXPECT_LT(rest - half, half - released) << "slowing down";
}

TEST_F(ScrollTest, TheWheelScrollsAStepAtATime) {
  engine.input().pushScroll(-2);  // towards the user: further down the list
  frames(1);
  EXPECT_EQ(scroll->scrollPosition(), 2 * scroll->wheelStep);
  engine.input().pushScroll(1);
  frames(1);
  EXPECT_EQ(scroll->scrollPosition(), scroll->wheelStep);
}

TEST_F(ScrollTest, ADialogOverTheListKeepsItStill) {
  RectTransform& dialog = createUIObject(scene(), "dialog", &canvas.rectTransform());
  dialog.stretch();
  dialog.object().addComponent<Image>();
  frames(1);
  drag(350, 500, 10);
  engine.input().pushScroll(-2);
  frames(1);
  EXPECT_EQ(scroll->scrollPosition(), 0);
}

}  // namespace

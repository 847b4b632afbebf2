// Window pointer events become the engine's touches: origin, scale, finger ids, focus.
#include <gtest/gtest.h>

#include "engine/window_input.h"

namespace {

class WindowInputTest : public ::testing::Test {
 protected:
  // A 640 × 360 point window drawn at twice the density.
  WindowInputTest() { input.setSizes({640, 360}, {1280, 720}); }
  WindowInput input;
  PlatformEvents events;
};

TEST_F(WindowInputTest, MousePointsBecomePixelsFromTheBottomLeft) {
  input.mouseDown({0, 0}, events);        // the window's top-left corner
  input.mouseMove({320, 180}, events);    // its middle
  input.mouseUp({640, 360}, events);      // its bottom-right corner
  ASSERT_EQ(events.touches.size(), 3u);
  EXPECT_EQ(events.touches[0].screenPosition, (Vec2{0, 720}));
  EXPECT_EQ(events.touches[1].screenPosition, (Vec2{640, 360}));
  EXPECT_EQ(events.touches[2].screenPosition, (Vec2{1280, 0}));
  for (const TouchEvent& e : events.touches) EXPECT_EQ(e.fingerId, 0);
  EXPECT_EQ(events.touches[0].phase, TouchPhase::began);
  EXPECT_EQ(events.touches[1].phase, TouchPhase::moved);
  EXPECT_EQ(events.touches[2].phase, TouchPhase::ended);
}

TEST_F(WindowInputTest, AHoveringMouseIsNoFingerAndAReleaseWithoutAPressIsIgnored) {
  input.mouseMove({10, 10}, events);
  input.mouseUp({10, 10}, events);
  EXPECT_TRUE(events.touches.empty());
  input.mouseDown({10, 10}, events);
  input.mouseDown({12, 10}, events);  // a second button while the first is down starts nothing new
  EXPECT_EQ(events.touches.size(), 1u);
}

TEST_F(WindowInputTest, FingersTakeTheSmallestFreeIdFromOneAndKeepItWhileDown) {
  input.fingerDown(9001, {0.25f, 0.25f}, events);
  input.fingerDown(42, {0.5f, 0.5f}, events);
  input.fingerUp(9001, {0.25f, 0.25f}, events);
  input.fingerDown(77, {0.75f, 0.75f}, events);  // takes id 1 again
  input.fingerMove(42, {0.5f, 1.0f}, events);
  input.fingerMove(5, {0.1f, 0.1f}, events);  // never went down
  ASSERT_EQ(events.touches.size(), 5u);
  EXPECT_EQ(events.touches[0].fingerId, 1);
  EXPECT_EQ(events.touches[1].fingerId, 2);
  EXPECT_EQ(events.touches[2].fingerId, 1);
  EXPECT_EQ(events.touches[3].fingerId, 1);
  EXPECT_EQ(events.touches[4].fingerId, 2);
  EXPECT_EQ(events.touches[0].screenPosition, (Vec2{320, 540}));  // normalised from the top-left
  EXPECT_EQ(events.touches[4].screenPosition, (Vec2{640, 0}));
}

TEST_F(WindowInputTest, LosingFocusCancelsEveryFingerThatIsDown) {
  input.mouseDown({100, 100}, events);
  input.fingerDown(3, {0.5f, 0.5f}, events);
  events = {};
  input.focusLost(events);
  ASSERT_EQ(events.touches.size(), 2u);
  EXPECT_EQ(events.touches[0].phase, TouchPhase::cancelled);
  EXPECT_EQ(events.touches[1].phase, TouchPhase::cancelled);
  EXPECT_EQ(events.focus, std::optional<bool>(false));
  EXPECT_FALSE(input.isMouseDown());
  EXPECT_EQ(input.fingersDown(), 0);
  events = {};
  input.mouseUp({100, 100}, events);  // the release arrives after focus came back: already ended
  input.focusGained(events);
  EXPECT_TRUE(events.touches.empty());
  EXPECT_EQ(events.focus, std::optional<bool>(true));
}

}  // namespace

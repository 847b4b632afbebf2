// Dragging the level camera with the primary pointer: taps below the 2-unit ground threshold, drags above it,
// the locked axes and the drag bounds.
#include <gtest/gtest.h>

#include <vector>

#include "camera/camera_fixture.h"

namespace {
class Listener : public CameraPan::Callback {
 public:
  int drags = 0;
  std::vector<Vec3> taps;
  void onCameraDrag() override { ++drags; }
  void onTap(Vec3 screenPoint) override { taps.push_back(screenPoint); }
};
}  // namespace

class CameraPanTest : public EngineTest {
 protected:
  // A camera 20 units over the origin looking straight down: one pixel is about 0.032 units of ground.
  SceneObject& cameraObject = [this]() -> SceneObject& {
    SceneObject& o = createObject("Main Camera");
    o.transform().setPosition({0, 20, 0});
    o.transform().setEulerAngles({90, 0, 0});
    o.addComponent<Camera>();
    return o;
  }();
  CameraPan& pan = [this]() -> CameraPan& {
    CameraPan& p = cameraObject.addComponent<CameraPan>();
    p.setOriginalPosition();
    p.movementBounds = Bounds{{0, 0, 0}, {100, 0, 100}};
    p.registerCallback(listener);
    return p;
  }();
  Listener listener;

  void touch(TouchPhase phase, Vec2 screen) {
    engine.input().push(TouchEvent{0, phase, screen});
    frames(1);
  }
  // Presses at the centre, moves `pixels` to the right in steps of 10, lifts.
  void dragRight(float pixels) {
    Vec2 p{640, 360};
    touch(TouchPhase::began, p);
    for (float moved = 0; moved < pixels;) {
      float step = std::min(10.0f, pixels - moved);
      moved += step;
      touch(TouchPhase::moved, p + Vec2{moved, 0});
    }
    touch(TouchPhase::ended, p + Vec2{pixels, 0});
    frames(1);
  }
};

TEST_F(CameraPanTest, AShortPressIsATapAtItsStart) {
  dragRight(40);  // about 1.3 units of ground
  EXPECT_EQ(listener.drags, 0);
  ASSERT_EQ(listener.taps.size(), 1u);
  expectNear(listener.taps[0], {640, 360, 0});
}

TEST_F(CameraPanTest, ALongerPressDragsAndKeepsTheGroundUnderTheFinger) {
  dragRight(200);
  EXPECT_TRUE(listener.taps.empty());
  EXPECT_GT(listener.drags, 10) << "every frame once past the threshold";
  // The finger went right, so the camera went left by the ground distance under it.
  float groundPerPixel = 20 * std::tan(30 * math::deg2rad) / 360;
  EXPECT_NEAR(cameraObject.transform().position().x, -200 * groundPerPixel, 0.01f);
  EXPECT_NEAR(cameraObject.transform().position().z, 0, 1e-4f);
}

TEST_F(CameraPanTest, LockedAxesAndBoundsLimitTheDrag) {
  pan.allowMovementSideways = false;
  dragRight(200);
  EXPECT_NEAR(cameraObject.transform().position().x, 0, 1e-4f) << "sideways locked";
  pan.allowMovementSideways = true;
  pan.allowMovementForward = false;
  pan.movementBounds = Bounds{{0, 0, 0}, {2, 0, 2}};
  dragRight(200);
  EXPECT_NEAR(cameraObject.transform().position().x, -2, 1e-4f) << "stops at the edge of the bounds";

  pan.shouldContrainToBounds = false;
  dragRight(200);
  EXPECT_LT(cameraObject.transform().position().x, -5) << "unconstrained";
}

TEST_F(CameraPanTest, NoInputWhileDisabledOrTheEventSystemIsOff) {
  pan.interactionEnabled = false;
  dragRight(200);
  EXPECT_EQ(listener.drags, 0);
  EXPECT_TRUE(listener.taps.empty());
  pan.interactionEnabled = true;
  struct EventSystem : Component {};
  auto& events = createObject("EventSystem").addComponent<EventSystem>();
  events.setEnabled(false);
  pan.eventSystem = &events;
  dragRight(200);
  EXPECT_NEAR(cameraObject.transform().position().x, 0, 1e-4f);
}

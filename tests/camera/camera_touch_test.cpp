// Dragging the camera rig with one tracked finger, taps within 5 pixels that the interface or empty ground keep
// from the world, and zoom requests from the wheel and from pinching.
#include <gtest/gtest.h>

#include <vector>

#include "camera/camera_tapping.h"
#include "camera/camera_zoom_gesture.h"
#include "camera/rig_fixture.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"

namespace {
// Keeps the points as well as their number, so a test can tell which of several taps came through.
struct TapListener : CameraTapping::Callback {
  std::vector<Vec2> taps;
  void onTap(Vec2 point) override { taps.push_back(point); }
};

// Never registered with the tapping component: it can only be told of a tap by being the object
// that was hit.
struct TappedObject : Component, Tappable {
  int taps = 0;
  void onTap() override { ++taps; }
};
}  // namespace

class CameraTouchTest : public RigTest {
 protected:
  // Only queues the event. A test calls frames() itself, so several fingers can act within the
  // same frame.
  void touch(int finger, TouchPhase phase, Vec2 at) { engine.input().push(TouchEvent{finger, phase, at}); }
  // Where the ground point under a screen point lies.
  Vec3 groundUnder(Vec2 screen) {
    // Solves origin.y + t * direction.y = 0 for t. From 40 units up along the 60° view, t is 40 /
    // 0.866, about 46.2. The ray must not run level with the ground, or the division has no finite
    // result.
    Ray ray = rig.camera->screenPointToRay(screen);
    return ray.getPoint(-ray.origin.y / ray.direction.y);
  }
  // Built by a member initializer, after the base fixture that creates its objects, so every test
  // starts with the rig in place.
  Rig rig = makeRig();
};

TEST_F(CameraTouchTest, ADragKeepsTheGroundUnderTheTrackedFinger) {
  frames(1);
  Vec2 start{640, 360};
  Vec3 grabbed = groundUnder(start);
  touch(0, TouchPhase::began, start);
  frames(1);
  touch(1, TouchPhase::began, {200, 200});  // a second finger does not take over
  for (int i = 1; i <= 10; ++i) {
    // Finger 0 ends at (440, 480) while finger 1 moves steadily in another direction, so any
    // mixing of the two would carry the ground point off.
    touch(0, TouchPhase::moved, start + Vec2{-20.0f * i, 12.0f * i});
    touch(1, TouchPhase::moved, Vec2{200, 200} + Vec2{30.0f * i, 0});
    frames(1);
  }
  frames(1);
  // The ray is cast from the moved camera: the same ground point as before must now lie under the
  // finger's new place.
  expectNear(groundUnder(start + Vec2{-200, 120}), grabbed, 0.01f, "the grabbed point is under the finger");
  touch(0, TouchPhase::ended, start + Vec2{-200, 120});
  frames(1);
  Vec3 settled = rig.object->transform().position();
  touch(1, TouchPhase::moved, {600, 600});  // the second finger, still down, is not picked up mid-press
  frames(2);
  expectNear(rig.object->transform().position(), settled);

  // A fresh finger with a long move would drag the rig if panning still took input.
  rig.panning->userInteractionEnabled = false;
  touch(2, TouchPhase::began, {640, 360});
  touch(2, TouchPhase::moved, {100, 100});
  frames(3);
  expectNear(rig.object->transform().position(), settled, 1e-4f, "switched off");
}

TEST_F(CameraTouchTest, ATapMayMoveFivePixelsAndNeverOverTheInterface) {
  auto& tapping = rig.object->addComponent<CameraTapping>();
  TapListener listener;
  tapping.registerCallback(listener);
  struct Case {
    float moved;
    size_t taps;
  };
  // The limit is inclusive: 5 pixels is still a tap, 6 is not. A frame runs after each phase, so
  // press, move and lift are seen one at a time.
  for (Case c : {Case{5, 1}, Case{6, 0}}) {
    listener.taps.clear();
    touch(0, TouchPhase::began, {300, 300});
    frames(1);
    touch(0, TouchPhase::moved, {300 + c.moved, 300});
    frames(1);
    touch(0, TouchPhase::ended, {300 + c.moved, 300});
    frames(1);
    EXPECT_EQ(listener.taps.size(), c.taps) << c.moved << " px";
  }
  Canvas& canvas = createCanvas(scene(), "Canvas", {1280, 720});
  RectTransform& button = createUIObject(scene(), "Button", &canvas.rectTransform());
  // With anchors and pivot at the lower left corner, the button covers 0 to 100 on both axes. (50,
  // 50) falls on it and (500, 500) does not.
  button.setAnchors({0, 0}, {0, 0});
  button.setPivot({0, 0});
  button.setSizeDelta({100, 100});
  button.object().addComponent<Image>();
  listener.taps.clear();
  // Calls tap() directly, so only the interface check decides here, not the movement limit.
  tapping.tap({50, 50});
  tapping.tap({500, 500});
  ASSERT_EQ(listener.taps.size(), 1u) << "the tap on the interface stays there";
  EXPECT_EQ(listener.taps[0], (Vec2{500, 500}));
}

TEST_F(CameraTouchTest, WithTappableLayersOnlyHitObjectsAreTappedAndTold) {
  auto& tapping = rig.object->addComponent<CameraTapping>();
  TapListener listener;
  tapping.registerCallback(listener);
  tapping.tappableLayers = layerBit(9);
  SceneObject& box = createObject("box");
  box.setLayer(9);
  // The sphere sits on the ground point under the screen's centre, so the ray of the first tap
  // hits it and the ray through (100, 650) passes it by.
  box.transform().setPosition(groundUnder({640, 360}));
  box.addComponent<SphereCollider>().radius = 2;
  auto& tapped = box.addComponent<TappedObject>();
  frames(1);
  tapping.tap({640, 360});
  tapping.tap({100, 650});  // empty ground
  // One hit tells both the object and the listener; the miss tells neither, which leaves both
  // counts at one.
  EXPECT_EQ(tapped.taps, 1);
  EXPECT_EQ(listener.taps.size(), 1u);
}

TEST_F(CameraTouchTest, TheWheelAndAPinchAskForZoomLevels) {
  auto& gesture = rig.object->addComponent<CameraZoomGesture>();
  std::vector<bool> asked;
  gesture.onZoom = [&](bool zoomIn) { asked.push_back(zoomIn); };
  engine.input().pushScroll(-1);
  frames(1);
  // The sign gives the direction. A scroll of 2 is still one request, and the second frame must
  // not repeat it.
  engine.input().pushScroll(2);
  frames(2);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  asked.clear();
  // Two fingers 400 pixels apart close in to 200: one request to zoom out however far they go on.
  touch(0, TouchPhase::began, {440, 360});
  touch(1, TouchPhase::began, {840, 360});
  frames(1);
  // At step i the gap is 400 - 40i: 200 pixels at the fifth step and 80 at the last.
  for (int i = 1; i <= 8; ++i) {
    touch(0, TouchPhase::moved, {440.0f + 20 * i, 360});
    touch(1, TouchPhase::moved, {840.0f - 20 * i, 360});
    frames(1);
  }
  EXPECT_EQ(asked, (std::vector<bool>{false}));
  // Lifting both fingers ends the pinch, so the next press can ask again. It starts 80 pixels
  // apart and spreads to 280.
  touch(0, TouchPhase::ended, {600, 360});
  touch(1, TouchPhase::ended, {680, 360});
  frames(1);
  touch(0, TouchPhase::began, {600, 360});
  touch(1, TouchPhase::began, {680, 360});
  frames(1);
  touch(0, TouchPhase::moved, {500, 360});
  touch(1, TouchPhase::moved, {780, 360});
  frames(1);
  EXPECT_EQ(asked, (std::vector<bool>{false, true})) << "spreading them asks to zoom in";
}

// The level camera: framing per screen class and orientation, focus requests by priority, following, springing
// home, and the start-time view volume that airplanes must stay in.
#include <gtest/gtest.h>

#include "camera/camera_fixture.h"
#include "engine/render/render_world.h"

namespace {
// Drives a level camera through simulated frames in a headless engine and compares where it ends
// up with positions worked out from the authored framings. The tests build a rig, change one input
// such as the screen size, a focus request or the camera's own position, and let time pass before
// they look. Home is the movement's originPoint, to which the camera returns when nothing else
// claims it. Many expected positions come from movementTargetForFocusPoint, which has a geometric
// test of its own.
struct ScreenCase {
  int width, height;
  Vec3 expectedPosition;
  bool withIPhone6Portrait;
  const char* what;
};
}  // namespace

TEST_F(CameraTest, ScreenShapeChoosesTheAuthoredFraming) {
  const Vec3 iPhone6Portrait{0, 50, -36};
  // The two 1080 × 1920 rows differ only in whether the special portrait framing is set, which
  // shows the fallback.
  const ScreenCase cases[] = {
      {1920, 1080, {0, 30, -20}, false, "16:9 landscape uses iPhoneZoom"},
      {2340, 1080, {0, 30, -20}, false, "2.17 is of the 2:1 class, also iPhoneZoom"},
      {2048, 1536, {0, 34, -24}, false, "4:3 uses iPadZoom"},
      {1080, 1920, iPhone6Portrait, true, "16:9 portrait uses iPhone6ZoomPortrait when set"},
      {1080, 1920, {0, 40, -30}, false, "else iPadZoomPortrait"},
      {1080, 2160, {0, 44, -32}, false, "2:1 portrait uses iPhoneZoomPortrait"},
      {1536, 2048, {0, 40, -30}, false, "4:3 portrait uses iPadZoomPortrait"},
  };
  Rig rig = makeRig();
  for (const ScreenCase& c : cases) {
    engine.device().setScreenSize(c.width, c.height);
    // One rig serves all rows, so this is written anew each time. A zero vector means not set.
    rig.movement->iPhone6ZoomPortrait = c.withIPhone6Portrait ? iPhone6Portrait : Vec3{0, 0, 0};
    rig.movement->setZoom(false, true);
    expectNear(rig.object->transform().position(), c.expectedPosition, 1e-4f, c.what);
    // The pan's original position has to move along with the framing.
    expectNear(rig.pan->originalPosition, c.expectedPosition, 1e-4f, c.what);
  }
}

TEST_F(CameraTest, FramingSetsPitchYawFogAndTurnsTheLightInPortrait) {
  Rig rig = makeRig();
  Quat lightRotation = lightObject.transform().rotation();
  EXPECT_LT(math::angle(rig.object->transform().rotation(), math::euler(50, -60, 0)), 0.01f);
  EXPECT_FLOAT_EQ(scene().service<RenderWorld>().settings.fogStartDistance, 60);
  EXPECT_FLOAT_EQ(scene().service<RenderWorld>().settings.fogEndDistance, 120);
  EXPECT_LT(math::angle(lightObject.transform().rotation(), lightRotation), 0.01f);

  engine.device().setScreenSize(1080, 1920);
  rig.movement->tiltCameraForPortrait = true;
  rig.movement->setZoom(false, true);
  // Portrait turns the camera's yaw by −90°, from −60 to −150, and the light's by the same amount,
  // from 30 to −60, so the light keeps its direction relative to the view. The tilt option raises
  // the pitch from 50 to 70.
  EXPECT_LT(math::angle(rig.object->transform().rotation(), math::euler(70, -150, 0)), 0.01f);
  EXPECT_LT(math::angle(lightObject.transform().rotation(), math::euler(40, -60, 0)), 0.01f);

  // The flag takes effect in portrait too: without it the yaw stays at −60 and the light goes back
  // to its first rotation, while the tilt remains.
  rig.movement->rotateForLandscape = false;
  rig.movement->setZoom(false, true);
  EXPECT_LT(math::angle(rig.object->transform().rotation(), math::euler(70, -60, 0)), 0.01f);
  EXPECT_LT(math::angle(lightObject.transform().rotation(), lightRotation), 0.01f);
}

TEST_F(CameraTest, NoAuthoredFramingLeavesTheCameraAlone) {
  // The author callback runs before the rig is activated, so the components wake with the zero
  // framing already in place.
  Rig rig = makeRig([](CameraMovement& m, CameraPan&) { m.iPhoneZoom = {0, 0, 0}; });
  expectNear(rig.object->transform().position(), {0, 0, 0});
}

TEST_F(CameraTest, HighestPriorityFocusWinsAndWithdrawingFallsBack) {
  Rig rig = makeRig();
  frames(1);
  Vec3 home = rig.movement->originPoint;
  SceneObject& tutorial = createObject("tutorial");
  SceneObject& crash = createObject("crash");
  Vec3 a{10, 0, 10}, b{-10, 0, 5};
  rig.movement->requestFocus(a, tutorial, 1);
  rig.movement->requestFocus(b, crash, 100);
  // A moving target is locked on within one unit, so the camera settles near it, not on it.
  seconds(3);
  EXPECT_LT(math::distance(rig.object->transform().position(), rig.movement->movementTargetForFocusPoint(b)), 1) << "crash";

  // Withdraws by requester, so the tutorial's request is still there to fall back on.
  rig.movement->unrequestFocus(crash);
  seconds(3);
  EXPECT_LT(math::distance(rig.object->transform().position(), rig.movement->movementTargetForFocusPoint(a)), 1) << "tutorial";

  rig.movement->unrequestFocus(tutorial);
  seconds(3);
  // Home is reached within 0.01, unlike the focus targets above, which are only approached to
  // within one unit.
  expectNear(rig.object->transform().position(), home, 0.01f, "home");
}

TEST_F(CameraTest, FocusIsTheViewPlanePointMovedInByTheZoom) {
  Rig rig = makeRig();
  Vec3 forward = rig.object->transform().forward();
  Vec3 target = rig.movement->movementTargetForFocusPoint({5, 0, 5});
  // On the plane through the home position, 10 units in, and looking at the point.
  EXPECT_NEAR(glm::dot(target - Vec3{0, 30, -20}, forward), 10, 1e-3f);
  // The cross product of two unit vectors has the sine of their angle as its length, so 0 means
  // that the line to the point runs along the view.
  EXPECT_NEAR(glm::length(glm::cross(math::normalized(Vec3{5, 0, 5} - target), forward)), 0, 1e-4f);
  // This point lies 10 units behind home.
  EXPECT_THROW(rig.movement->movementTargetForFocusPoint(Vec3{0, 30, -20} - forward * 10.0f), CameraMovementError)
      << "a point behind the plane has no focus position";

  engine.device().setScreenSize(1080, 1920);
  rig.movement->setZoom(false, true);
  Vec3 portraitTarget = rig.movement->movementTargetForFocusPoint({5, 0, 5});
  // The forward direction is read again because the portrait framing has turned the camera. The
  // zoom grows from 10 to 20.
  EXPECT_NEAR(glm::dot(portraitTarget - Vec3{0, 40, -30}, rig.object->transform().forward()), 20, 1e-3f)
      << "portrait doubles the zoom";
}

TEST_F(CameraTest, ARepeatedRequestMovesInPlace) {
  Rig rig = makeRig();
  SceneObject& first = createObject("first");
  SceneObject& second = createObject("second");
  rig.movement->requestFocus({1, 0, 1}, first, 5);
  rig.movement->requestFocus({2, 0, 2}, second, 5);
  // Repeats the first requester at the same priority. It must update that entry, not append a
  // third, or the request would lose its place.
  rig.movement->requestFocus({3, 0, 3}, first, 5);
  ASSERT_EQ(rig.movement->focusRequests().size(), 2u);
  EXPECT_EQ(rig.movement->focusRequests()[0].requester, first.id());
  expectNear(rig.movement->focusRequests()[0].target, {3, 0, 3});
  seconds(3);
  // Equal priorities: the earliest request, which kept its place.
  EXPECT_LT(math::distance(rig.object->transform().position(), rig.movement->movementTargetForFocusPoint({3, 0, 3})), 1);

  // Lowers the second requester's entry from 5 to −1, so once the first is withdrawn only a
  // negative request is left and the camera goes home.
  rig.movement->requestFocus({9, 0, 9}, second, -1);
  rig.movement->unrequestFocus(first);
  seconds(3);
  expectNear(rig.object->transform().position(), rig.movement->originPoint, 0.01f, "negative priorities are never chosen");
}

TEST_F(CameraTest, AFollowedObjectIsLockedOnWithAFixedOffset) {
  Rig rig = makeRig();
  SceneObject& plane = createObject("airplane");
  rig.movement->focusObject = &plane;
  seconds(2);
  ASSERT_TRUE(rig.movement->followLockOffset.has_value()) << "locked on within one unit";
  // The lock keeps whatever gap was left when it engaged, so the test records that gap instead of
  // expecting zero.
  Vec3 offset = rig.object->transform().position() - rig.movement->movementTargetForFocusPoint(plane.transform().position());
  for (int i = 0; i < 30; ++i) {
    plane.transform().setPosition(plane.transform().position() + Vec3{0.05f, 0, 0.02f});
    frames(1);
    // The target is worked out anew from the moved plane. A camera easing after it would lag and
    // change the gap, which here must hold for all 30 frames, 1.5 units along X in total.
    Vec3 now = rig.object->transform().position() - rig.movement->movementTargetForFocusPoint(plane.transform().position());
    expectNear(now, offset, 1e-4f, "rigidly attached");
  }
}

TEST_F(CameraTest, ADraggedCameraSpringsBackHome) {
  Rig rig = makeRig();
  frames(1);
  rig.object->transform().setPosition(rig.movement->originPoint + Vec3{4, 0, 3});
  frames(1);
  // Starts 5 units from home, and after one frame more than 1 is still left: the camera eases back
  // instead of jumping.
  EXPECT_GT(math::distance(rig.object->transform().position(), rig.movement->originPoint), 1);
  seconds(2);
  expectNear(rig.object->transform().position(), rig.movement->originPoint, 0.01f);
}

TEST_F(CameraTest, SlowMotionSlowsTheCameraUnlessItIgnoresTheTimeScale) {
  Rig rig = makeRig();
  frames(1);
  Vec3 home = rig.movement->originPoint;
  engine.clock().setTimeScale(0.05f);
  rig.object->transform().setPosition(home + Vec3{5, 0, 0});
  seconds(1);
  float slow = math::distance(rig.object->transform().position(), home);
  rig.movement->setIgnoreTimeScale(true);
  // Puts back the same 5 units so both runs start alike. At a time scale of 0.05 more than 3 units
  // must remain after the second; with the scale ignored, less than 0.05.
  rig.object->transform().setPosition(home + Vec3{5, 0, 0});
  seconds(1);
  float real = math::distance(rig.object->transform().position(), home);
  EXPECT_GT(slow, 3);
  EXPECT_LT(real, 0.05f);
}

TEST_F(CameraTest, TurningTheDeviceReframesAndMovesHome) {
  Rig rig = makeRig();
  frames(1);
  // Only the screen changes and setZoom is not called, so the movement has to notice the turn
  // during its own frame.
  engine.device().setScreenSize(1080, 1920);
  frames(1);
  EXPECT_TRUE(rig.movement->currentlyInPortrait);
  expectNear(rig.movement->originPoint, {0, 40, -30});
  expectNear(rig.object->transform().position(), {0, 40, -30});
  // Lets the spring act for a while: had home not moved too, it would pull the camera back to the
  // landscape position.
  seconds(1);
  expectNear(rig.object->transform().position(), {0, 40, -30}, 0.01f, "stays at the new home");
}

TEST_F(CameraTest, PanTargetsMoveTheCameraOnlyWithoutFocusMovement) {
  Rig rig = makeRig();
  frames(1);
  rig.movement->requestPanTarget({6, 30, -14}, CameraMovement::PanRequestMode::directTarget);
  EXPECT_FALSE(rig.pan->shouldContrainToBounds) << "a direct target may leave the drag bounds";
  seconds(1);
  expectNear(rig.object->transform().position(), rig.movement->originPoint, 0.01f, "focus movement wins");
  // The pan target was kept while focus movement held the camera at home, so it takes effect now
  // without a new request.
  rig.movement->focusMovementEnabled = false;
  seconds(2);
  EXPECT_LT(math::distance(rig.object->transform().position(), {6, 30, -14}), 1);
  rig.movement->onCameraDrag();
  EXPECT_FALSE(rig.movement->requestedPanTarget.has_value()) << "a drag forgets the pan target";
}

TEST_F(CameraTest, PointInsideBoundsUsesTheViewAtLevelStart) {
  Rig rig = makeRig();
  frames(1);
  Camera& cam = *rig.camera;
  Ray centre = cam.viewportPointToRay({0.5f, 0.5f});
  float enter = 0;
  // Asserted because `enter` is only meaningful when the ray hits the ground plane y = 0.
  ASSERT_TRUE(Plane(math::up, Vec3{0, 0, 0}).raycast(centre, enter));
  Vec3 middle = centre.getPoint(enter);
  EXPECT_TRUE(rig.movement->pointInsideBounds(middle, 5));
  EXPECT_FALSE(rig.movement->pointInsideBounds(middle + Vec3{500, 0, 0}, 5));

  // Just outside the left edge of the picture: the cube of edge 5 still crosses it, a cube of edge 1 does not.
  Ray left = cam.viewportPointToRay({0, 0.5f});
  ASSERT_TRUE(Plane(math::up, Vec3{0, 0, 0}).raycast(left, enter));
  Vec3 edge = left.getPoint(enter);
  // Steps 1.5 units to the left. A cube of edge 5 reaches at least 2.5 from its centre and crosses
  // back into view; one of edge 1 reaches at most 0.87, even at its corners.
  Vec3 outside = edge - cam.transform().right() * 1.5f;
  EXPECT_TRUE(rig.movement->pointInsideBounds(outside, 5));
  EXPECT_FALSE(rig.movement->pointInsideBounds(outside, 1));

  rig.object->transform().setPosition({500, 30, 0});  // the camera moves: the bounds do not
  // The same ground point still counts as inside, so the volume comes from the start of the level
  // and not from the current view.
  EXPECT_TRUE(rig.movement->pointInsideBounds(middle, 5));
}

// The world map's camera rig: framings by screen shape, the ground bounds, pans, the focus lock and re-framing
// when the screen turns.
#include <gtest/gtest.h>

#include "camera/camera_change_zoom_level.h"
#include "camera/rig_fixture.h"

// Both optional framings are rewritten for each case, while the phone framing set once at the top
// stays as the fallback.
TEST(CameraAspectRatioTest, EachScreenTakesItsClassFramingOrTheFallback) {
  CameraAspectRatio ratio;
  Vec3 phone{1, 1, 1}, tall{2, 2, 2}, tablet{3, 3, 3};
  ratio.iPhoneLandscape = {phone, {}};
  struct Case {
    int width, height;
    bool tallSet, tabletSet;
    Vec3 expected;
  };
  // 2340x1080 is about 2.17:1 and takes the tall framing when one is set; 2048x1536 is 4:3 and
  // takes the tablet one. Left at or near the origin, both give way to the phone framing. The two
  // 16:9 sizes get the phone framing even with the others set.
  for (Case c : {Case{2340, 1080, true, false, tall}, Case{2340, 1080, false, false, phone},
                 Case{2048, 1536, false, true, tablet}, Case{2048, 1536, false, false, phone},
                 Case{1920, 1080, true, true, phone}, Case{1280, 720, true, true, phone}}) {
    ratio.iPhoneXLandscape = {c.tallSet ? tall : Vec3{0, 0, 0}, {}};
    ratio.iPadLandscape = {c.tabletSet ? tablet : Vec3{0, 0.005f, 0}, {}};  // 0.005 from the origin: not set
    auto framing = ratio.positionAndRotationForScreenSize(c.width, c.height);
    ASSERT_TRUE(framing) << c.width << "x" << c.height;
    EXPECT_EQ(framing->position, c.expected) << c.width << "x" << c.height;
  }
  // 1080x2340 is taller than wide, and a landscape framing must not stand in for a portrait one,
  // so the result is empty.
  EXPECT_FALSE(ratio.positionAndRotationForScreenSize(1080, 2340)) << "no portrait framing at all";
}

TEST_F(RigTest, TheFramingPlacesTheCameraAndBecomesThePanPosition) {
  Rig rig = makeRig();
  expectNear(rig.object->transform().position(), framedAt);
  expectNear(rig.panning->panPosition, framedAt);
  // From 40 units up at a 60° pitch the view meets the ground 40 / tan 60° = 23.094 units ahead,
  // which is how far back framedAt stands.
  expectNear(lookedAt(*rig.camera), {0, 0, 0}, 1e-3f, "the framing looks at the origin");
  frames(2);
  expectNear(rig.object->transform().position(), framedAt, 1e-3f, "and stays");
}

TEST_F(RigTest, TheBoundsMoveTheLookedAtPointSidewaysIntoTheRectangle) {
  Rig rig = makeRig();
  rig.bounds->minx = rig.bounds->minz = -10;
  rig.bounds->maxx = rig.bounds->maxz = 10;
  // The rotation is fixed, so moving the camera by (15, 0, 3) moves the looked-at point from the
  // origin to (15, 0, 3). That is 5 past the x limit of 10 and within the z limit.
  Vec3 lookingAt15 = framedAt + Vec3{15, 0, 3};
  Vec3 bounded = rig.bounds->boundedPosition(lookingAt15);
  expectNear(bounded - lookingAt15, {-5, 0, 0}, 1e-3f, "only x is out of bounds");
  // Writes the pan position directly, past any clamping a drag might do, so the rig's own frame
  // step has to bring it back and store the result.
  rig.panning->panPosition = lookingAt15;
  frames(1);
  expectNear(rig.panning->panPosition, bounded, 1e-3f, "the clamped pan position is kept");
  expectNear(lookedAt(*rig.camera), {10, 0, 3});
}

TEST_F(RigTest, AnAnimatedPanGlidesToTheGroundPointAndAPlainOneJumps) {
  Rig rig = makeRig();
  rig.position->panTo({30, 0, 20}, std::nullopt, true, true);
  frames(3);
  // Three frames in, the view must have left x = 0 without reaching x = 30, which tells a glide
  // from a jump.
  Vec3 underway = lookedAt(*rig.camera);
  EXPECT_GT(underway.x, 1);
  EXPECT_LT(underway.x, 29) << "still on its way";
  seconds(1.5);
  expectNear(lookedAt(*rig.camera), {30, 0, 20}, 0.01f);
  EXPECT_NEAR(rig.object->transform().position().y, framedAt.y, 1e-3f) << "kept on the panning plane";

  rig.position->panTo({-10, 0, 5}, std::nullopt, true, false);
  // No frame runs between the call and this check, so a plain pan has to move the camera within
  // panTo itself.
  expectNear(lookedAt(*rig.camera), {-10, 0, 5}, 0.01f, "there at once");
}

TEST_F(RigTest, AFocusStopsDraggingLocksOnAndEndsBackAtTheDraggedPlace) {
  Rig rig = makeRig();
  SceneObject& target = createObject("target");
  target.transform().setPosition({20, 0, 10});
  rig.focus->focusDistance = 30;
  rig.position->setFocus(&target);
  frames(1);
  EXPECT_FALSE(rig.panning->enabled()) << "no dragging while the camera follows";
  seconds(2);
  // The ideal place for the camera: 30 units back from the target along the view direction, so
  // that the target sits in the middle.
  Vec3 seen = target.transform().position() - rig.object->transform().forward() * 30.0f;
  EXPECT_LE(math::distance(rig.object->transform().position(), seen), 1) << "within the lock's unit";
  // Locked: the camera keeps its offset rigidly as the target moves on.
  Vec3 offset = rig.object->transform().position() - seen;
  // The lock takes hold within one unit of the ideal place, and what is left over is kept as the
  // offset. After a 0.05 step by the target, one frame must carry the camera the same 0.05,
  // without easing and without closing the offset.
  target.transform().setPosition({20.05f, 0, 10});
  frames(1);
  expectNear(rig.object->transform().position(),
             target.transform().position() - rig.object->transform().forward() * 30.0f + offset);

  rig.position->setFocus(nullptr);
  frames(1);
  EXPECT_TRUE(rig.panning->enabled());
  seconds(2);
  // The focus left the pan position alone, and nothing was dragged before it, so the camera
  // returns to the framing's view of the origin.
  expectNear(lookedAt(*rig.camera), {0, 0, 0}, 0.01f, "back at the dragged position");

  // With this set, the focus takes the pan position along, so releasing it leaves the camera where
  // it is.
  rig.position->movePanTargetOnFocus = true;
  rig.position->setFocus(&target);
  seconds(2);
  rig.position->setFocus(nullptr);
  seconds(2);
  EXPECT_LE(math::distance(lookedAt(*rig.camera), target.transform().position()), 1.5f)
      << "stays on the focused place (where the lock held it)";
}

TEST_F(RigTest, TurningOrResizingTheScreenKeepsTheGroundPointInTheMiddle) {
  Rig rig = makeRig();
  rig.position->panTo({12, 0, -7}, std::nullopt, true, false);
  frames(1);
  // The portrait framing has the same pitch but stands at height 60, so it needs 34.641 units of
  // setback in place of 23.094. To keep (12, 0, -7) in the middle, the camera goes from z =
  // -30.094 to z = -41.641.
  engine.device().setScreenSize(720, 1280);
  frames(1);
  EXPECT_TRUE(rig.position->isInPortrait);
  EXPECT_NEAR(rig.object->transform().position().y, 60, 1e-3f) << "the portrait framing's height";
  expectNear(lookedAt(*rig.camera), {12, 0, -7}, 0.01f);
  engine.device().setScreenSize(1000, 1280);  // still portrait, another shape
  frames(1);
  expectNear(lookedAt(*rig.camera), {12, 0, -7}, 0.01f);
}

TEST_F(RigTest, ZoomLevelsSwapFramingAndBoundsAroundTheSamePoint) {
  Rig rig = makeRig();
  SceneObject& o = *rig.object;
  auto& far = o.addComponent<CameraAspectRatio>();
  // 120 / tan 60° = 69.28, so this framing looks at the origin too, from three times the height.
  far.iPhoneLandscape = {{0, 120, -69.28f}, framedRotation};
  auto& wide = o.addComponent<CameraBounds>();
  auto& zoom = o.addComponent<CameraChangeZoomLevel>();
  zoom.camera = rig.position;
  zoom.zoomedInAspectRatio = rig.framing;
  zoom.zoomedOutAspectRatio = far;
  zoom.zoomedInCameraBounds = rig.bounds;
  zoom.zoomedOutCameraBounds = wide;
  rig.position->panTo({5, 0, 5}, std::nullopt, true, false);
  frames(1);
  zoom.setZoomedOut();
  EXPECT_EQ(rig.position->boundsComponent.get(), &wide);
  // The bounds are swapped within the call, but the height is only checked after the move has had
  // time to finish.
  seconds(1.5);
  EXPECT_NEAR(rig.object->transform().position().y, 120, 1e-2f);
  expectNear(lookedAt(*rig.camera), {5, 0, 5}, 0.01f);
  EXPECT_THROW(rig.position->changeZoomLevel(), std::logic_error) << "the rig was not given the switch";
}

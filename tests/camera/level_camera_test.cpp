// The level camera as a level file describes it: reading the frame (defaults, faults naming the field) and the
// rig the builder makes from it.
#include <gtest/gtest.h>

#include "camera/camera_fixture.h"
#include "camera/camera_flash.h"
#include "camera/camera_shake.h"
#include "camera/level_camera.h"
#include "engine/content_json.h"

namespace {
// The file name and "camera" tell JsonField where the value comes from, so that a fault can name
// its place.
LevelCameraFrame readFrame(const std::string& text) {
  nlohmann::json json = JsonField::parseText(text, "scenes/test.json");
  return readLevelCameraFrame(JsonField(json, "scenes/test.json", "camera"));
}

// An empty result means the text was read without a fault. Searching it for a field name then
// finds nothing, so a fault that fails to appear fails the test. Exceptions other than
// ContentError pass through.
std::string faultOf(const std::string& text) {
  try {
    readFrame(text);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(LevelCameraFrameTest, ReadsTheFramingAndFillsInTheScreenShapesItLeavesOut) {
  LevelCameraFrame f = readFrame(R"({"landscape": [0, 30, -20], "fog": {"landscape": [50, 90]},
                                     "pan": {"enabled": true, "bounds": [4, 0, 6]}})");
  expectNear(f.landscape, {0, 30, -20});
  expectNear(f.portrait2x1, f.portrait, 1e-5f, "2:1 portrait falls back to portrait");
  // A left-out 16:9 portrait frame stays at the origin here, unlike the 2:1 one, which is filled
  // in.
  EXPECT_EQ(f.portrait16x9, Vec3(0, 0, 0));
  // The fog was given for landscape only, and the 4:3 shape takes it over.
  EXPECT_EQ(f.landscape4x3Fog, Vec2(50, 90));
  EXPECT_TRUE(f.panEnabled);
  expectNear(f.panBoundsSize, {4, 0, 6});

  // The defaults look at the ground point the landscape view looks at, from farther away.
  auto groundUnder = [](Vec3 position, Vec3 forward) { return position + forward * (-position.y / forward.y); };
  // Follows the view from the camera down to y = 0. At a 50° pitch from a height of 30 that takes
  // 30 / sin 50°, about 39 units. The portrait view has another yaw, so its position differs while
  // the point it looks at does not.
  Vec3 seen = groundUnder(f.landscape, math::euler(50, -60, 0) * math::forward);
  expectNear(groundUnder(f.portrait, math::euler(50, -150, 0) * math::forward), seen, 1e-3f, "portrait");
  expectNear(groundUnder(f.landscape4x3, math::euler(50, -60, 0) * math::forward), seen, 1e-3f, "4:3");
  // All three views share the 50° pitch, so a greater height means a greater distance from the
  // common ground point.
  EXPECT_GT(f.portrait.y, f.landscape4x3.y);
  EXPECT_GT(f.landscape4x3.y, f.landscape.y);
}

// Each text breaks one rule: no landscape, a landscape at the origin, fog that ends before it
// starts, a negative bounds size, a field of view of zero. The searched words show that the fault
// points at the value at issue.
TEST(LevelCameraFrameTest, FaultsNameTheField) {
  EXPECT_NE(faultOf(R"({})").find("landscape"), std::string::npos);
  EXPECT_NE(faultOf(R"({"landscape": [0, 0, 0]})").find("origin"), std::string::npos);
  EXPECT_NE(faultOf(R"({"landscape": [0, 30, -20], "fog": {"portrait": [90, 50]}})").find("fog.portrait"),
            std::string::npos);
  EXPECT_NE(faultOf(R"({"landscape": [0, 30, -20], "pan": {"bounds": [1, -1, 1]}})").find("pan.bounds"),
            std::string::npos);
  EXPECT_NE(faultOf(R"({"landscape": [0, 30, -20], "fieldOfView": 0})").find("fieldOfView"), std::string::npos);
}

// The framing moves the rig object and the shake moves the camera's local position beneath it.
// Keeping them on separate transforms lets a jolt end at local zero without disturbing the
// framing.
TEST_F(CameraTest, TheBuiltRigShakesItsChildAndFramesTheRig) {
  LevelCameraFrame frame;
  frame.landscape = {0, 30, -20};
  LevelCamera rig = buildLevelCamera(scene(), frame);
  ASSERT_TRUE(rig.camera && rig.movement && rig.pan && rig.shake && rig.flash);
  EXPECT_EQ(Camera::main(scene()), rig.camera.get());
  EXPECT_FALSE(rig.pan->interactionEnabled) << "levels are not dragged by default";
  frames(1);
  expectNear(rig.rig->transform().position(), {0, 30, -20});
  rig.shake->beginAnimation();
  // Six frames is early enough to catch the jolt under way; the second that follows lets it run
  // out.
  frames(6);
  EXPECT_GT(math::magnitude(rig.camera->transform().localPosition()), 0.1f) << "the child is jolted";
  expectNear(rig.rig->transform().position(), {0, 30, -20}, 1e-4f, "the rig stays home");
  seconds(1);
  expectNear(rig.camera->transform().localPosition(), {0, 0, 0});
}

TEST(LevelCameraFrameTest, FramesLeftOutAreFittedAsNearAsTheFieldAllowsAndClearOfTheInterface) {
  // A field 60 by 40 units; its air 5 units above its ground, an airport in its middle near the front edge.
  LevelCameraField field;
  for (float x : {0.0f, 60.0f})
    for (float z : {0.0f, 40.0f}) {
      // Only the corners are needed: a flat rectangle lies in view when its four corners do.
      // Ground corners are at y = -3, air corners at y = 5.
      field.ground.push_back({x, -3, z});
      field.air.push_back({x, 5, z});
    }
  // These points must clear the top boxes, and the landings must clear the cancel box as well.
  field.overTiles = {{10, 5, 10}, {50, 5, 30}};
  field.landings = {{30, 5, 2}, {30, 0, 2}};
  nlohmann::json json = JsonField::parseText(R"({"portrait2x1": [1, 80, 2], "fog": {"portrait": [10, 20]}})",
                                             "scenes/test.json");
  // The text gives no landscape position, a fault when no field is passed. With a field, the frame
  // is fitted to it.
  LevelCameraFrame f = readLevelCameraFrame(JsonField(json, "scenes/test.json", "camera"), field);
  expectNear(f.portrait2x1, {1, 80, 2}, 0, "an authored frame stands");
  EXPECT_EQ(f.portraitFog, Vec2(10, 20));

  struct Shape {
    Vec3 position;
    Vec2 fog;
    float pitch, yaw, aspect;
    bool portrait;
  };
  for (const Shape& s : {Shape{f.landscape, f.landscapeFog, 50, -60, LevelCameraFit::landscapeAspect, false},
                         Shape{f.landscape4x3, f.landscape4x3Fog, 50, -60, LevelCameraFit::landscape4x3Aspect, false},
                         Shape{f.portrait16x9, f.portrait16x9Fog, 50, f.rotateForPortrait ? -150.0f : -60.0f,
                               LevelCameraFit::portrait16x9Aspect, true}}) {
    // The view must use the same pitch and yaw the fit used, since position alone does not decide
    // what is on screen.
    Quat view = math::euler(s.pitch, s.yaw, 0);
    std::vector<ScreenBox> top = LevelCameraFit::topBoxes(s.portrait), all = top;
    all.push_back(LevelCameraFit::cancelBox(s.portrait));
    // Points off the screen's edge margins or inside one of their boxes, seen from `at`.
    auto misplaced = [&](Vec3 at) {
      int count = 0;
      auto check = [&](const std::vector<Vec3>& points, ScreenMargins m, const std::vector<ScreenBox>& boxes) {
        for (Vec3 p : points) {
          Vec2 v = viewportPoint(p, at, view, f.fieldOfView, s.aspect);
          // A fitted frame has points lying right on a margin, so this slack keeps rounding from
          // counting them as outside.
          const float e = 1e-4f;
          // Adds one when the point is past an edge margin. A point may be counted again for a
          // box, which does no harm as only zero or more than zero matters.
          count += v.x < m.left - e || v.x > 1 - m.right + e || v.y < m.bottom - e || v.y > 1 - m.top + e;
          for (const ScreenBox& box : boxes)
            count += v.x > box.left + e && v.x < box.right - e && v.y > box.bottom + e && v.y < box.top - e;
        }
      };
      check(field.ground, LevelCameraFit::groundMargins, top);
      check(field.air, LevelCameraFit::airMargins, {});
      check(field.overTiles, LevelCameraFit::airMargins, top);
      check(field.landings, LevelCameraFit::airMargins, all);
      return count;
    };
    EXPECT_EQ(misplaced(s.position), 0) << "aspect " << s.aspect << ": every point in view, clear of the interface";
    // One unit closer along the view must push some point out, so the fitted distance is the
    // smallest to within a unit.
    EXPECT_GT(misplaced(s.position + view * math::forward), 0) << "aspect " << s.aspect << ": and none nearer";
    EXPECT_GT(s.fog.x, 0) << "fog starts in front of the camera";
    EXPECT_GT(s.fog.y, s.fog.x);
  }
  EXPECT_GT(math::distance(f.portrait16x9, Vec3{30, 0, 20}), math::distance(f.landscape, Vec3{30, 0, 20}))
      << "a tall screen stands back to fit the field across its width";
}

// Clipping planes and shadow distance tight around the ground the camera looks at, and the off-centre projection
// that keeps the view's width on every screen shape.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "camera/camera_auto_adjust_clipping_planes.h"
#include "camera/camera_fixture.h"
#include "engine/render/render_world.h"

class ClippingPlanesTest : public EngineTest {
 protected:
  SceneObject& o = createObject("Main Camera");
  Camera& camera = o.addComponent<Camera>();
  CameraAutoAdjustClippingPlanes& planes = o.addComponent<CameraAutoAdjustClippingPlanes>();
};

TEST_F(ClippingPlanesTest, TheSlabAroundTheGroundAHundredUnitsAway) {
  // 100 units along a 45° view down to the ground.
  float side = 100 / std::sqrt(2.0f);
  o.transform().setPosition({3, side, -side});
  o.transform().setEulerAngles({45, 0, 0});
  frames(1);
  EXPECT_NEAR(camera.nearClipPlane, 85, 1e-3f);
  EXPECT_NEAR(camera.farClipPlane, 115, 1e-3f);
  EXPECT_NEAR(scene().service<RenderWorld>().settings.shadowDistance, 110.5f, 1e-3f);

  o.transform().setEulerAngles({-10, 0, 0});  // above the horizon
  frames(1);
  EXPECT_NEAR(camera.nearClipPlane, 85, 1e-3f) << "kept";
  EXPECT_NEAR(camera.farClipPlane, 115, 1e-3f);
}

TEST_F(ClippingPlanesTest, TheOffCentreProjectionKeepsTheWidthOfTheView) {
  o.transform().setPosition({0, 50, 0});
  o.transform().setEulerAngles({90, 0, 0});
  planes.updateProjection = true;
  planes.scale = 0.5f;
  planes.offset = 0;
  camera.fieldOfView = 30;
  auto halfWidthAtGround = [&] {
    Vec3 right = camera.viewportToWorldPoint({1, 0.5f, 50});
    Vec3 middle = camera.viewportToWorldPoint({0.5f, 0.5f, 50});
    return math::distance(right, middle);
  };
  frames(1);
  float landscape = halfWidthAtGround();
  EXPECT_NEAR(landscape, 50 * std::tan(30 * math::deg2rad) * 0.5f, 1e-2f);
  engine.device().setScreenSize(720, 1280);
  frames(1);
  EXPECT_NEAR(halfWidthAtGround(), landscape, 1e-2f) << "a portrait screen sees as wide";
}

TEST_F(ClippingPlanesTest, TheShiftMovesTheLookedAtGroundAndAPortraitScreenTakesItsOwn) {
  o.transform().setPosition({0, 50, 0});
  o.transform().setEulerAngles({90, 0, 0});  // straight down on the origin
  planes.updateProjection = true;
  planes.scale = 0.5f;
  planes.offset = 2;
  camera.fieldOfView = 30;
  // The view's axis crosses the near plane `shift` above the frustum's middle, of half-height H.
  auto expectedHeight = [&](float shift, float w, float v) {
    float H = camera.nearClipPlane * std::tan(30 * math::deg2rad) * 0.5f * (v / w);
    return 0.5f - shift / (2 * H);
  };
  struct Case {
    int width, height;
    std::optional<float> portraitOffset;
    float shift;
  };
  for (const Case& c : {Case{1280, 720, -3.0f, 2}, Case{720, 1280, -3.0f, -3}, Case{720, 1280, std::nullopt, 2}}) {
    engine.device().setScreenSize(c.width, c.height);
    planes.portraitOffset = c.portraitOffset;
    frames(1);
    EXPECT_NEAR(camera.worldToViewportPoint({0, 0, 0}).y, expectedHeight(c.shift, c.width, c.height), 1e-3f)
        << c.width << "x" << c.height;
  }
}

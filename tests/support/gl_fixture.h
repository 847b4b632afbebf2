#pragma once
// A small hidden window with the GL renderer, for tests that draw a scene and read its pixels back. Without a
// display it uses SDL's offscreen driver, so the tests run with or without a virtual X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform_sdl.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "support/test_meshes.h"
#include "support/temp_folder.h"

class GlSceneTest : public ::testing::Test {
 protected:
  static constexpr int width = 160, height = 120;

  void SetUp() override { open(SdlPlatform::Settings::Api::any); }

  // Opens the window and engine anew (the old ones are closed first).
  void open(SdlPlatform::Settings::Api api) {
    engine.reset();
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SdlPlatform::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.msaaSamples = 0;
    settings.vsync = false;
    settings.keepLastFrame = true;
    settings.api = api;
    std::string error;
    auto platform = SdlPlatform::open(settings, error);
    ASSERT_TRUE(platform) << error;
    this->platform = platform.get();
    EngineOptions options;
    options.width = width;
    options.height = height;
    options.dataFolder = freshTestFolder("skylanes-gl").string();  // never written
    engine = std::make_unique<Engine>(options, std::move(platform));
    engine->device().targetFrameRate = 0;  // no pacing: tests run flat out
  }

  Scene& scene() { return engine->scene(); }
  void frame() { engine->step(); }

  Camera& addCamera(Vec3 position, Vec3 lookAt, Color background = Color::black()) {
    SceneObject& o = scene().createObject("camera");
    o.transform().setPosition(position);
    o.transform().lookAt(lookAt);
    auto& c = o.addComponent<Camera>();
    c.backgroundColor = background;
    return c;
  }

  MeshRenderer& addMesh(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                        Vec3 position = {0, 0, 0}, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = {1, 1, 1}) {
    SceneObject& o = scene().createObject("mesh");
    o.transform().setLocalPositionAndRotation(position, rotation);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(mesh);
    r.sharedMaterials = std::move(materials);
    return r;
  }

  // A pixel of the last frame; (0, 0) is the bottom-left corner, as screen points are.
  Color pixel(int x, int y) const {
    const auto& f = platform->lastFrame();
    const uint8_t* p = &f[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  Color pixelAt(const Camera& camera, Vec3 world) const {
    Vec3 s = camera.worldToScreenPoint(world);
    return pixel(std::clamp(static_cast<int>(s.x), 0, width - 1), std::clamp(static_cast<int>(s.y), 0, height - 1));
  }

  // A material drawn on a 4 × 4 wall in full ambient light over black, and the colours expected near its upper
  // left, upper right, lower left and lower right corners (uv runs from 0 at the left and bottom to 1).
  struct WallCase {
    const char* name;
    std::function<std::shared_ptr<Material>()> material;
    Color upperLeft, upperRight, lowerLeft, lowerRight;
  };
  void expectWalls(const std::vector<WallCase>& cases);


 public:
  static bool near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
  }

 protected:
  LogCapture log;
  SdlPlatform* platform = nullptr;  // owned by the engine
  std::unique_ptr<Engine> engine;
};

inline ::testing::AssertionResult colorNear(const char*, const char*, const char*, Color actual, Color expected,
                                            float tolerance) {
  if (GlSceneTest::near(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                       << ") is not within " << tolerance << " of (" << expected.r << ", "
                                       << expected.g << ", " << expected.b << ")";
}
#define EXPECT_COLOR_NEAR(actual, expected) EXPECT_PRED_FORMAT3(colorNear, actual, expected, 0.03f)
#define EXPECT_COLOR_WITHIN(actual, expected, tolerance) EXPECT_PRED_FORMAT3(colorNear, actual, expected, tolerance)

inline void GlSceneTest::expectWalls(const std::vector<WallCase>& cases) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, Color::black());
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer& wall = addMesh(wallQuad(2, 2), {c.material()});
    frame();
    EXPECT_COLOR_NEAR(pixelAt(camera, {-1.2f, 1.2f, 0}), c.upperLeft);
    EXPECT_COLOR_NEAR(pixelAt(camera, {1.2f, 1.2f, 0}), c.upperRight);
    EXPECT_COLOR_NEAR(pixelAt(camera, {-1.2f, -1.2f, 0}), c.lowerLeft);
    EXPECT_COLOR_NEAR(pixelAt(camera, {1.2f, -1.2f, 0}), c.lowerRight);
    wall.object().setActive(false);
  }
}

// The GL renderer draws a known scene: checked by its pixels.
#include <cstdio>

#include "art/palette.h"
#include "art/tile_models.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/overlay.h"
#include "engine/render/particles.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"
#include "support/gl_fixture.h"
#include "support/test_meshes.h"
#include "support/temp_folder.h"

namespace {

const Color fogColor{0.9f, 0.55f, 0.2f, 1};
const Color skyColor{0.1f, 0.15f, 0.45f, 1};

// Linear fog from 40 to 90 units, and no light: a surface shows its own colour.
void useFog(Scene& scene) {
  RenderSettings& settings = scene.service<RenderWorld>().settings;
  settings.fog = true;
  settings.fogMode = FogMode::linear;
  settings.fogColor = fogColor;
  settings.fogStartDistance = 40;
  settings.fogEndDistance = 90;
  settings.ambientLight = Color::white();
}

// The known scene: a land tile under a camera, a huge ground running to the horizon in fog, a red ribbon.
TEST_F(GlSceneTest, DrawsTheTileColourTheFogAtTheHorizonAndAWarningRibbon) {
  useFog(scene());

  Palette palette = paletteFor(RegionTheme::meadow);
  auto tileMaterial = Material::create(shaders::vertexColor, Color::white(), "tile");
  addMesh(std::make_shared<Mesh>(makeHexTile(TileKind::land, palette)), {tileMaterial});
  addMesh(flatQuad(2000, 2000, -0.5f), {Material::create(shaders::lit, Color{0.3f, 0.3f, 0.3f, 1})});
  auto warning = Material::create(shaders::transparent, Color{1, 0, 0, 1}, "warning");
  addMesh(flatQuad(3, 0.6f, 0.1f), {warning}, {0, 0, -9});

  Camera& camera = addCamera({0, 12, -25}, {0, 0, 0}, skyColor);
  camera.farClipPlane = 3000;
  frame();

  EXPECT_COLOR_WITHIN(pixel(width / 2, height / 2), palette.grass, 0.05f);  // facets are toned ±3.5%
  Color ground = pixelAt(camera, {0, -0.5f, 900});
  EXPECT_COLOR_NEAR(ground, fogColor);
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 300, 900}), skyColor);  // the sky is the camera's, never fogged
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 0.1f, -9}), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(pixelAt(camera, {5, -0.5f, -14}), (Color{0.3f, 0.3f, 0.3f, 1}));  // near ground: no fog yet
}

// Facets far smaller than the fog's depth are fogged at their corners, large ones per pixel: a ground cut into
// small squares must look like one large quad, from unfogged near ground through the fog's start to its end.
TEST_F(GlSceneTest, GroundOfSmallFacetsFogsLikeOneLargeQuad) {
  useFog(scene());
  auto ground = Material::create(shaders::lit, Color{0.3f, 0.3f, 0.3f, 1});

  auto squares = std::make_shared<Mesh>();
  std::vector<uint32_t> triangles;
  for (int z = 0; z < 100; ++z)
    for (int x = 0; x < 20; ++x) {
      auto base = static_cast<uint32_t>(squares->vertices.size());
      float x0 = -20.0f + 2 * x, z0 = 2.0f * z;
      squares->vertices.insert(squares->vertices.end(), {{x0, -0.5f, z0}, {x0, -0.5f, z0 + 2}, {x0 + 2, -0.5f, z0 + 2}, {x0 + 2, -0.5f, z0}});
      squares->normals.insert(squares->normals.end(), 4, Vec3{0, 1, 0});
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(base + i);
    }
  squares->setTriangles(triangles);
  MeshRenderer& quad = addMesh(flatQuad(20, 100, -0.5f), {ground}, {0, 0, 100});
  Camera& camera = addCamera({0, 12, -25}, {0, 0, 40}, skyColor);
  camera.farClipPlane = 3000;
  const float depths[] = {10, 38, 50, 65, 80, 100, 160};
  frame();
  std::vector<Color> expected;
  for (float z : depths) expected.push_back(pixelAt(camera, {0.3f, -0.5f, z}));
  EXPECT_COLOR_NEAR(expected.front(), (Color{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_COLOR_NEAR(expected.back(), fogColor);

  quad.setEnabled(false);
  addMesh(squares, {ground});
  frame();
  for (size_t i = 0; i < std::size(depths); ++i)
    EXPECT_COLOR_WITHIN(pixelAt(camera, {0.3f, -0.5f, depths[i]}), expected[i], 0.02f) << "at z " << depths[i];
}

TEST_F(GlSceneTest, OpenGlEsAndDesktopCoreDrawTheSamePicture) {
  std::vector<uint8_t> frames[2];
  std::string versions[2];
  int i = 0;
  for (auto api : {SdlPlatform::Settings::Api::glEs, SdlPlatform::Settings::Api::desktopCore}) {
    open(api);
    ASSERT_TRUE(platform);
    scene().service<RenderWorld>().settings.fog = true;
    scene().service<RenderWorld>().settings.fogColor = fogColor;
    SceneObject& sun = scene().createObject("sun");
    sun.transform().setRotation(math::euler(50, 30, 0));
    sun.addComponent<Light>().shadows = LightShadows::soft;
    addMesh(std::make_shared<Mesh>(makeHexTile(TileKind::water, paletteFor(RegionTheme::meadow))),
            {Material::create(shaders::vertexColor, Color::white()), Material::create(shaders::water, Color{0.2f, 0.5f, 0.9f, 1})});
    addMesh(boxMesh({2, 2, 2}), {Material::create(shaders::lit, Color{1, 0.5f, 0, 1})}, {0, 2, 0});
    addCamera({0, 12, -25}, {0, 0, 0}, skyColor);
    frame();
    frames[i] = platform->lastFrame();
    versions[i++] = platform->glVersion();
  }
  EXPECT_NE(versions[0].find("OpenGL ES"), std::string::npos) << versions[0];
  EXPECT_EQ(versions[1].find("OpenGL ES"), std::string::npos) << versions[1];
  ASSERT_EQ(frames[0].size(), frames[1].size());
  int differing = 0;
  for (size_t k = 0; k < frames[0].size(); ++k) differing += std::abs(frames[0][k] - frames[1][k]) > 2;
  EXPECT_EQ(differing, 0);
}

TEST_F(GlSceneTest, CamerasDrawInDepthOrderIntoTheirViewportsAndSkipMaskedLayers) {
  auto red = Material::create(shaders::unlit, Color{1, 0, 0, 1});
  MeshRenderer& wall = addMesh(wallQuad(100, 50), {red}, {0, 50, 10});  // the upper half of the view
  wall.object().setLayer(5);
  Camera& back = addCamera({0, 0, 0}, {0, 0, 1}, Color{0, 1, 0, 1});
  back.depth = 1;
  back.cullingMask = ~layerBit(5);
  Camera& front = addCamera({0, 0, 0}, {0, 0, 1}, Color{0, 0, 1, 1});
  front.depth = 2;
  front.viewport = {0.5f, 0, 0.5f, 1};
  front.clearColor = false;  // keeps what the first camera drew, only depth is cleared
  frame();

  // Left: the first camera alone, which does not see layer 5. Right: the second camera drew the wall over
  // what the first left there, without clearing it.
  EXPECT_COLOR_NEAR(pixel(10, height - 10), (Color{0, 1, 0, 1}));
  EXPECT_COLOR_NEAR(pixel(width - 10, height - 10), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(pixel(width - 10, 10), (Color{0, 1, 0, 1}));

  front.depth = 0;  // now it draws first and the full-screen clear covers it
  frame();
  EXPECT_COLOR_NEAR(pixel(width - 10, height - 10), (Color{0, 1, 0, 1}));
}

TEST_F(GlSceneTest, ARenderTextureCameraDrawsFirstAndItsPictureCanBeShown) {
  auto target = Texture::renderTarget(32, 32, "view");
  // The screen camera has the lower depth, yet the texture must be drawn before it is shown.
  Camera& screen = addCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  screen.depth = -1;
  SceneObject& offscreen = scene().createObject("offscreen camera");
  offscreen.transform().setPosition({500, 0, 0});
  auto& textureCamera = offscreen.addComponent<Camera>();
  textureCamera.backgroundColor = Color{0.2f, 0.8f, 0.3f, 1};
  textureCamera.targetTexture = target;
  auto shown = Material::create(shaders::unlit, Color::white(), "shows the view");
  shown->setMainTexture(target);
  addMesh(wallQuad(1, 1), {shown});
  frame();

  EXPECT_COLOR_NEAR(pixel(width / 2, height / 2), textureCamera.backgroundColor);
  std::vector<uint8_t> drawn = platform->renderer().readTarget(*target);
  ASSERT_EQ(drawn.size(), 32u * 32u * 4u);
  EXPECT_NEAR(drawn[1] / 255.0f, 0.8f, 0.02f);
}

// A video's frames: one picture filled anew every frame, and once at another size.
TEST_F(GlSceneTest, APictureChangedInPlaceShowsItsNewPixels) {
  addCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  auto picture = Texture::solid(Color{1, 0, 0, 1}, 4);
  picture->smooth = false;
  auto shown = Material::create(shaders::unlit, Color::white(), "screen");
  shown->setMainTexture(picture);
  addMesh(wallQuad(1, 1), {shown});
  frame();
  EXPECT_COLOR_NEAR(pixel(width / 2, height / 2), (Color{1, 0, 0, 1}));

  for (size_t i = 0; i < picture->pixels.size(); i += 4) picture->pixels[i] = 0, picture->pixels[i + 1] = 255;
  picture->markChanged();
  frame();
  EXPECT_COLOR_NEAR(pixel(width / 2, height / 2), (Color{0, 1, 0, 1}));

  *picture = *Texture::solid(Color{0, 0, 1, 1}, 8);
  picture->smooth = false;
  frame();
  EXPECT_COLOR_NEAR(pixel(width / 2, height / 2), (Color{0, 0, 1, 1}));
}

TEST_F(GlSceneTest, OverlayDrawsOverTheSceneInScreenPixelsInsideItsClipRect) {
  addCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  addMesh(wallQuad(50, 50), {Material::create(shaders::unlit, Color{0, 0, 1, 1})});
  Mesh quad;
  quad.vertices = {{20, 20, 0}, {20, 100, 0}, {140, 100, 0}, {140, 20, 0}};
  quad.colors.assign(4, Color{1, 1, 0, 1});
  quad.setTriangles({0, 1, 2, 0, 2, 3});

  // A component submits the overlay during the frame, as the interface toolkit does.
  struct Submitter : Component {
    Mesh* mesh = nullptr;
    void lateUpdate() override {
      OverlayBatch batch;
      batch.mesh = mesh;
      batch.tint = Color{1, 1, 1, 1};
      batch.clipped = true;
      batch.clip = {0, 0, 80, 120};  // the left half of the screen
      scene().service<OverlayList>().add(batch);
    }
  };
  scene().createObject("interface").addComponent<Submitter>().mesh = &quad;
  frame();
  EXPECT_COLOR_NEAR(pixel(40, 60), (Color{1, 1, 0, 1}));   // inside quad and clip
  EXPECT_COLOR_NEAR(pixel(120, 60), (Color{0, 0, 1, 1}));  // inside the quad, clipped away
  EXPECT_COLOR_NEAR(pixel(10, 10), (Color{0, 0, 1, 1}));   // outside the quad
  frame();
  EXPECT_EQ(scene().service<OverlayList>().batches().size(), 1u);  // each frame submits afresh
}

TEST_F(GlSceneTest, NeighbouringOverlayBatchesDrawAsOneKeepingTheirTintsAndOrder) {
  addCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  auto rect = [](float x0, float y0, float x1, float y1) {
    Mesh m;
    m.vertices = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    m.setTriangles({0, 1, 2, 0, 2, 3});  // no vertex colours: white
    return m;
  };
  Mesh left = rect(0, 0, 80, 120), right = rect(80, 0, 160, 120), middle = rect(60, 40, 100, 80);
  struct Submitter : Component {
    std::vector<OverlayBatch> batches;
    void lateUpdate() override {
      for (const OverlayBatch& b : batches) scene().service<OverlayList>().add(b);
    }
  };
  auto& submitter = scene().createObject("interface").addComponent<Submitter>();
  OverlayBatch a, b, c;
  a.mesh = &left;
  a.tint = Color{1, 0, 0, 1};
  b.mesh = &right;
  b.tint = Color{0, 1, 0, 1};
  c.mesh = &middle;  // over both, drawn last, clipped to the right half
  c.tint = Color{0, 0, 1, 1};
  c.clipped = true;
  c.clip = {80, 0, 80, 120};
  submitter.batches = {a, b, c};
  frame();
  EXPECT_EQ(platform->lastDrawCalls(), 2);
  EXPECT_COLOR_NEAR(pixel(20, 60), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(pixel(140, 60), (Color{0, 1, 0, 1}));
  EXPECT_COLOR_NEAR(pixel(70, 60), (Color{1, 0, 0, 1}));  // the blue batch is clipped here
  EXPECT_COLOR_NEAR(pixel(90, 60), (Color{0, 0, 1, 1}));
}

TEST_F(GlSceneTest, ParticlesFaceEveryCamera) {
  SceneObject& emitter = scene().createObject("particles");
  auto& particles = emitter.addComponent<ParticleSystem>();
  particles.playOnAwake = false;
  particles.shapeRadius = 0;
  particles.startSpeed = {0, 0};
  particles.startSize = {3, 3};
  particles.startLifetime = {10, 10};
  particles.startColor = Color{1, 1, 1, 1};
  particles.endColor = Color{1, 1, 1, 1};
  particles.material = Material::create(shaders::transparent, Color::white(), "particles");
  particles.stop(true);
  particles.emit(1);
  Camera& side = addCamera({0, 0, -10}, {0, 0, 0});
  side.viewport = {0, 0, 0.5f, 1};
  Camera& top = addCamera({0, 10, 0}, {0, 0, 0});
  top.transform().setRotation(math::euler(90, 0, 0));  // straight down, where a flat upright quad is edge-on
  top.viewport = {0.5f, 0, 0.5f, 1};
  frame();
  // A flat quad would be edge-on to one of the two cameras; a billboard shows to both.
  EXPECT_GT(pixelAt(side, {0, 0, 0}).r, 0.8f);
  EXPECT_GT(pixelAt(top, {0, 0, 0}).r, 0.8f);
}

TEST_F(GlSceneTest, ScreenshotIsAPngWithTheTopOfTheScreenFirst) {
  addCamera({0, 0, -5}, {0, 0, 0}, Color::black());
  // Red fills the upper half of the view, green the lower.
  auto red = Material::create(shaders::unlit, Color{1, 0, 0, 1}), green = Material::create(shaders::unlit, Color{0, 1, 0, 1});
  addMesh(wallQuad(50, 25), {red}, {0, 25, 0});
  addMesh(wallQuad(50, 25), {green}, {0, -25, 0});
  frame();
  TempFolder folder("skylanes-screenshot");
  std::string path = (folder / "shot.png").string();
  std::string error;
  ASSERT_TRUE(platform->saveScreenshot(path, error)) << error;
  std::shared_ptr<Texture> png = Texture::load(path, &error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, width);
  EXPECT_EQ(png->height, height);
  // Texture rows run bottom to top, as the screen's do.
  EXPECT_COLOR_NEAR(png->pixel(width / 2, height - 5), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(png->pixel(width / 2, 5), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(platform->saveScreenshot("/nonexistent-folder/x.png", error));
  EXPECT_FALSE(error.empty());
  std::remove(path.c_str());
}

}  // namespace

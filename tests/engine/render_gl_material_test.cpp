// Material properties, culling, shadows and static batching in the GL renderer, checked by pixels.
#include "engine/physics/collider.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/render_world.h"
#include "engine/render/shader_features.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "support/gl_fixture.h"
#include "support/test_meshes.h"

namespace {

const Color background{0, 0, 0, 1};
const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// A 2 × 2 picture: red along the bottom row, blue along the top.
std::shared_ptr<Texture> redBelowBlue() {
  auto t = std::make_shared<Texture>();
  t->width = t->height = 2;
  t->pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  t->smooth = false;
  return t;
}

std::shared_ptr<Material> unlit(Color c) { return Material::create(shaders::unlit, c); }
std::shared_ptr<Material> transparent(Color c) { return Material::create(shaders::transparent, c); }
std::shared_ptr<Material> withFloat(std::shared_ptr<Material> m, MaterialProperty property, float value) {
  m->setFloat(property, value);
  return m;
}
std::shared_ptr<Material> withPicture(std::shared_ptr<Material> m) {
  m->setMainTexture(redBelowBlue());
  return m;
}

TEST_F(GlSceneTest, MaterialPropertiesDriveTheShaders) {
  const Color halfRed{0.5f, 0, 0, 1};
  auto clippedBelow = [] {
    auto m = withFloat(unlit(red), MaterialProperty::clipHeight, 0);
    m->enableKeyword("_CLIP_BELOW");
    return m;
  };
  expectWalls({
      {"_Color", [] { return unlit(blue); }, blue, blue, blue, blue},
      {"_MainTex", [] { return withPicture(unlit(Color::white())); }, blue, blue, red, red},
      {"_VerticalTextureScale -1 mirrors the picture",
       [] { return withFloat(withPicture(unlit(Color::white())), MaterialProperty::verticalTextureScale, -1); }, red,
       red, blue, blue},
      {"_ClipHeight cuts above", [] { return withFloat(unlit(red), MaterialProperty::clipHeight, 0); }, background,
       background, red, red},
      {"_ClipHeight with _CLIP_BELOW cuts below", clippedBelow, red, red, background, background},
      {"_FadeAlpha 0 hides", [] { return withFloat(transparent(red), MaterialProperty::fadeAlpha, 0); }, background,
       background, background, background},
      {"_FadeAlpha 0.5 blends halfway", [] { return withFloat(transparent(red), MaterialProperty::fadeAlpha, 0.5f); },
       halfRed, halfRed, halfRed, halfRed},
  });
}

// A feature of the test's own: it multiplies the lit colour by "_TestTint", or does what `code` says.
ShaderFeature testTint(const char* code = "  rgb *= u_testTint.rgb;") {
  ShaderFeature f;
  f.name = "test tint";
  f.define = "TEST_TINT";
  f.switchedOnBy = {MaterialProperty::id("_TestTint")};
  f.uniforms = {{"u_testTint", MaterialUniform::Kind::vector, {MaterialProperty::id("_TestTint")}}};
  f.colorCode = code;
  return f;
}

TEST_F(GlSceneTest, AddedShaderFeaturesShadeOnlyTheMaterialsThatSetTheirProperties) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  engine->shared<ShaderFeatures>().add(testTint());
  auto tinted = unlit(Color::white());
  tinted->setColor(MaterialProperty::id("_TestTint"), blue);
  auto floatOfTheName = withFloat(unlit(Color::white()), MaterialProperty::id("_TestTint"), 0);
  addMesh(wallQuad(1, 1), {tinted}, {-2.5f, 0, 0});
  addMesh(wallQuad(1, 1), {unlit(Color::white())}, {0, 0, 0});
  addMesh(wallQuad(1, 1), {floatOfTheName}, {2.5f, 0, 0});
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2.5f, 0, 0}), blue);
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 0, 0}), Color::white()) << "off without its property";
  EXPECT_COLOR_NEAR(pixelAt(camera, {2.5f, 0, 0}), Color::white()) << "a float is not the colour it reads";

  // Replaced after programs were built with it: they are built again.
  engine->shared<ShaderFeatures>().add(testTint("  rgb = vec3(1.0) - rgb * u_testTint.rgb;"));
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2.5f, 0, 0}), (Color{1, 1, 0, 1}));
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 0, 0}), Color::white());
}

// A mask marks the left half in front of everything; a red wall draws only where it marked, a blue wall behind
// it only where it did not.
TEST_F(GlSceneTest, StencilMasksLimitWhereLaterSurfacesDraw) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  auto mask = Material::create(shaders::stencilMask, Color{0, 1, 0, 1});
  mask->setStencil({1, StencilCompare::always, StencilOp::replace});
  auto inside = unlit(red);
  inside->setStencil({1, StencilCompare::equal, StencilOp::keep});
  auto outside = unlit(blue);
  outside->setStencil({1, StencilCompare::notEqual, StencilOp::keep});
  MeshRenderer& marker = addMesh(wallQuad(2, 3), {mask}, {-2, 0, -1});
  addMesh(wallQuad(4, 3), {inside}, {0, 0, 0});
  addMesh(wallQuad(4, 3), {outside}, {0, 0, 1});
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2, 0, 0}), red) << "the mask shows no colour and hides nothing behind it";
  EXPECT_COLOR_NEAR(pixelAt(camera, {2, 0, 1}), blue);

  marker.object().setActive(false);
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2, 0, 1}), blue) << "each frame starts with a clear stencil";
  EXPECT_COLOR_NEAR(pixelAt(camera, {2, 0, 1}), blue);
}

// Water drawn round a window: a blended surface keeps out of what a mask marked, and a mask switched off
// lets it draw there too.
TEST_F(GlSceneTest, BlendedSurfacesKeepOutOfWhatAMaskMarked) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  auto mask = Material::create(shaders::stencilMask, Color::white());
  mask->setStencil({1, StencilCompare::always, StencilOp::replace});
  auto sea = Material::create(shaders::transparent, blue);
  sea->renderQueue = static_cast<int>(RenderQueue::transparent);
  sea->setStencil({1, StencilCompare::notEqual, StencilOp::keep});
  MeshRenderer& window = addMesh(wallQuad(2, 3), {mask}, {-2, 0, -1});
  addMesh(wallQuad(4, 3), {unlit(red)}, {0, 0, 1});
  addMesh(wallQuad(4, 3), {sea}, {0, 0, 0});
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2, 0, 0}), red) << "seen through the window";
  EXPECT_COLOR_NEAR(pixelAt(camera, {2, 0, 0}), blue);

  window.object().setActive(false);
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2, 0, 0}), blue);
}

TEST_F(GlSceneTest, LitIgnoresVertexColoursAndVertexColorUsesThem) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  auto painted = wallQuad(1, 1);
  painted->colors.assign(4, Color{0, 1, 0, 1});
  painted->markChanged();
  addMesh(painted, {Material::create(shaders::lit, Color::white())}, {-1.5f, 0, 0});
  addMesh(painted, {Material::create(shaders::vertexColor, Color::white())}, {1.5f, 0, 0});
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-1.5f, 0, 0}), Color::white());
  EXPECT_COLOR_NEAR(pixelAt(camera, {1.5f, 0, 0}), (Color{0, 1, 0, 1}));
}

TEST_F(GlSceneTest, BackFacesOfLitSurfacesAreCulledAndMirroredObjectsStayVisible) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  auto lit = Material::create(shaders::lit, red);
  addMesh(wallQuad(1, 1), {lit}, {-2, 0, 0}, math::euler(0, 180, 0));    // turned away
  addMesh(wallQuad(1, 1), {lit}, {0, 0, 0}, Quat(1, 0, 0, 0), {-1, 1, 1});  // mirrored, still facing us
  auto twoSided = lit->clone();
  twoSided->setFloat(MaterialProperty::cull, 0);
  addMesh(wallQuad(1, 1), {twoSided}, {2, 0, 0}, math::euler(0, 180, 0));
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2, 0, 0}), background);
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 0, 0}), red);
  EXPECT_COLOR_NEAR(pixelAt(camera, {2, 0, 0}), red);
}

TEST_F(GlSceneTest, ObjectsShadowTheGroundBelowUnlessTheyCastNone) {
  RenderWorld& world = scene().service<RenderWorld>();
  world.settings.ambientLight = Color{0.3f, 0.3f, 0.3f, 1};
  SceneObject& sun = scene().createObject("sun");
  sun.transform().setRotation(math::euler(90, 0, 0));  // straight down
  auto& light = sun.addComponent<Light>();
  light.shadowStrength = 1;
  light.shadows = LightShadows::hard;
  Camera& camera = addCamera({0, 10, -10}, {0, 0, 0}, background);
  addMesh(flatQuad(30, 30), {Material::create(shaders::lit, Color{0.6f, 0.6f, 0.6f, 1})});
  MeshRenderer& box = addMesh(boxMesh({2, 2, 2}), {Material::create(shaders::lit, blue)}, {0, 3, 0});
  frame();
  float shadowed = pixelAt(camera, {0, 0, 0}).r, open = pixelAt(camera, {5, 0, 0}).r;
  EXPECT_NEAR(open, 0.6f * 1.3f, 0.03f);      // ambient plus the full light
  EXPECT_NEAR(shadowed, 0.6f * 0.3f, 0.03f);  // ambient only
  EXPECT_GT(platform->renderer().lastStats().shadowDrawCalls, 0);

  box.castShadows = false;
  frame();
  EXPECT_NEAR(pixelAt(camera, {0, 0, 0}).r, open, 0.02f);
}

TEST_F(GlSceneTest, BlobShadowsDarkenTheGroundWhereTheLightThrowsThemAndFadeWithHeight) {
  RenderWorld& world = scene().service<RenderWorld>();
  world.settings.ambientLight = Color{0.5f, 0.5f, 0.5f, 1};
  SceneObject& sun = scene().createObject("sun");
  sun.transform().setRotation(math::euler(45, 90, 0));  // slanting down towards +X
  auto& light = sun.addComponent<Light>();
  light.shadows = LightShadows::none;
  light.intensity = 0;
  Camera& camera = addCamera({0, 20, -0.01f}, {0, 0, 0}, background);
  camera.transform().setRotation(math::euler(90, 0, 0));
  addMesh(flatQuad(30, 30), {Material::create(shaders::lit, Color::white())});
  SceneObject& plane = scene().createObject("airplane");
  plane.transform().setPosition({0, 4, 0});
  auto& blob = plane.addComponent<BlobShadow>();
  blob.groundHeight = 0.05f;
  blob.strength = 0.5f;
  blob.fadeHeight = 20;
  frame();
  // Light going down at 45° along +X puts the shadow of a thing 4 units up about 4 units towards +X.
  float under = pixelAt(camera, {4, 0, 0}).r, beside = pixelAt(camera, {-4, 0, 0}).r;
  EXPECT_NEAR(beside, 0.5f, 0.02f);
  EXPECT_LT(under, 0.5f * (1 - 0.5f * 0.7f));
  plane.transform().setPosition({0, 16, 0});
  frame();
  float higher = pixelAt(camera, {16, 0, 0}).r;
  EXPECT_GT(higher, under + 0.05f);  // weaker from higher up
  EXPECT_LT(higher, 0.5f);
  plane.transform().setPosition({0, 30, 0});  // above the fade height: gone
  frame();
  EXPECT_EQ(platform->lastDrawCalls(), 1);
}

TEST_F(GlSceneTest, StaticBatchDrawsTheSamePictureWithFewerDrawCalls) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  addCamera({0, 30, -20}, {0, 0, 0}, background);
  auto green = Material::create(shaders::lit, Color{0.2f, 0.7f, 0.3f, 1});
  auto brown = Material::create(shaders::lit, Color{0.5f, 0.3f, 0.1f, 1});
  SceneObject& map = scene().createObject("map");
  map.transform().setPosition({1, 0, 2});
  // Tiles split finely enough that the renderer would not merge them on its own, as it does small pieces.
  auto tile = std::make_shared<Mesh>();
  const int n = 16;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) tile->vertices.push_back({(x - n / 2.0f) * 3.6f / n, 0, (z - n / 2.0f) * 3.6f / n});
  tile->normals.assign(tile->vertices.size(), Vec3{0, 1, 0});
  std::vector<uint32_t> triangles;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t a = z * (n + 1) + x, b = a + n + 1;
      for (uint32_t i : {a, b, b + 1, a, b + 1, a + 1}) triangles.push_back(i);
    }
  tile->setTriangles(triangles);
  for (int x = -4; x <= 4; ++x)
    for (int z = -3; z <= 3; ++z) {
      SceneObject& o = scene().createObject("tile", &map.transform());
      o.transform().setLocalPosition({x * 4.0f, 0, z * 4.0f});
      o.transform().setLocalRotation(math::euler(0, 15.0f * x, 0));
      auto& r = o.addComponent<MeshRenderer>();
      r.mesh = tile;
      r.sharedMaterials = {(x + z) % 2 ? green : brown};
    }
  frame();
  int before = platform->lastDrawCalls();
  std::vector<uint8_t> picture = platform->lastFrame();

  StaticBatch::Result result = StaticBatch::combine(map);
  frame();
  EXPECT_EQ(result.renderersMerged, 63);
  EXPECT_EQ(result.batches, 2);
  EXPECT_EQ(before, 63);
  EXPECT_EQ(platform->lastDrawCalls(), 2);
  int differing = 0;
  for (size_t i = 0; i < picture.size(); i += 4)
    differing += std::abs(picture[i] - platform->lastFrame()[i]) > 8 || std::abs(picture[i + 1] - platform->lastFrame()[i + 1]) > 8;
  EXPECT_LT(differing, width * height / 200);  // a few edge pixels may round the other way
}

TEST_F(GlSceneTest, SmallPiecesOfOneMaterialDrawTogetherAndLookTheSame) {
  RenderWorld& world = scene().service<RenderWorld>();
  world.settings.ambientLight = Color{0.4f, 0.4f, 0.4f, 1};
  SceneObject& sun = scene().createObject("sun");
  sun.transform().setRotation(math::euler(50, 30, 0));
  sun.addComponent<Light>().shadows = LightShadows::none;
  addCamera({0, 8, -10}, {0, 0, 0}, background);
  auto cube = boxMesh({0.8f, 0.8f, 0.8f});
  auto shared = Material::create(shaders::lit, Color{0.9f, 0.3f, 0.2f, 1});
  std::vector<MeshRenderer*> cubes;
  for (int i = 0; i < 20; ++i) {
    Vec3 scale = i == 7 ? Vec3{-1, 1, 1} : Vec3{1, 1, 1};  // a mirrored one among them
    cubes.push_back(&addMesh(cube, {shared}, {(i % 5) * 1.5f - 3, 0, (i / 5) * 1.5f - 2}, math::euler(0, 20.0f * i, 0), scale));
  }
  frame();
  EXPECT_EQ(platform->lastDrawCalls(), 1);
  std::vector<uint8_t> together = platform->lastFrame();

  for (MeshRenderer* r : cubes) r->sharedMaterials = {shared->clone()};  // alike, but no longer one material
  frame();
  EXPECT_EQ(platform->lastDrawCalls(), 20);  // one draw each now
  int differing = 0;
  for (size_t i = 0; i < together.size(); i += 4)
    differing += std::abs(together[i] - platform->lastFrame()[i]) > 3 || std::abs(together[i + 1] - platform->lastFrame()[i + 1]) > 3;
  EXPECT_LT(differing, 12) << "pixels differing";  // at most an edge pixel rounding the other way here and there
}

TEST_F(GlSceneTest, TrianglesPointingPastTheVerticesAreSkippedNotDrawnFromStrayMemory) {
  scene().service<RenderWorld>().settings.ambientLight = Color::white();
  Camera& camera = addCamera({0, 0, -10}, {0, 0, 0}, background);
  // The quad lies away from its local origin, where a stray vertex would most likely be read from.
  auto mesh = wallQuad(1, 1);
  for (Vec3& v : mesh->vertices) v.x += 3;
  mesh->triangles(0).insert(mesh->triangles(0).end(), {0, 1, 999});
  mesh->markChanged();
  addMesh(mesh, {Material::create(shaders::unlit, red)}, {-3, 0, 0});
  frame();
  EXPECT_COLOR_NEAR(pixelAt(camera, {0, 0, 0}), red);
  EXPECT_COLOR_NEAR(pixelAt(camera, {-2.2f, 0.3f, 0}), background);
  EXPECT_EQ(platform->lastTriangles(), 3);  // the bad triangle is kept as a collapsed one
}

// A flat sheet of n × n squares centred on the origin, finely split so the waves have corners to move.
std::shared_ptr<Mesh> waterSheet(int n) {
  auto sheet = std::make_shared<Mesh>();
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) sheet->vertices.push_back({x - n / 2.0f, 0, z - n / 2.0f});
  std::vector<uint32_t> triangles;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t a = z * (n + 1) + x, b = a + n + 1;
      for (uint32_t i : {a, b, b + 1, a, b + 1, a + 1}) triangles.push_back(i);
    }
  sheet->normals.assign(sheet->vertices.size(), Vec3{0, 1, 0});
  sheet->setTriangles(triangles);
  return sheet;
}

void addSun(Scene& scene) {
  SceneObject& sun = scene.createObject("sun");
  sun.transform().setRotation(math::euler(50, 30, 0));
  sun.addComponent<Light>().shadows = LightShadows::none;
}

TEST_F(GlSceneTest, WaterSurfaceMovesWithTime) {
  addSun(scene());
  Camera& camera = addCamera({0, 12, -12}, {0, 0, 0}, background);
  auto water = Material::create(shaders::water, Color{0.2f, 0.5f, 0.9f, 1});
  addMesh(waterSheet(24), {water});
  frame();
  std::vector<uint8_t> first = platform->lastFrame();
  for (int i = 0; i < 90; ++i) frame();  // a second and a half
  int changed = 0;
  const std::vector<uint8_t>& later = platform->lastFrame();
  for (size_t i = 0; i < first.size(); i += 4)
    changed += first[i] != later[i] || first[i + 1] != later[i + 1] || first[i + 2] != later[i + 2];
  EXPECT_GT(changed, width * height / 20);
  EXPECT_GT(pixelAt(camera, {0, 0, 0}).b, 0.3f);
}

// Water whose facets each have one colour is lit whole per facet in the vertex stage: it must look as water
// lit per pixel does, fogged alike, and corners of different colours must still blend across their facet.
TEST_F(GlSceneTest, WaterFacetsOfOneColourLookAsWaterLitPerPixel) {
  addSun(scene());
  RenderSettings& settings = scene().service<RenderWorld>().settings;
  settings.fog = true;
  settings.fogStartDistance = 10;  // the sheet reaches into the fog
  settings.fogEndDistance = 30;
  Camera& camera = addCamera({0, 12, -12}, {0, 0, 0}, background);
  auto water = Material::create(shaders::water, Color{0.2f, 0.5f, 0.9f, 1});
  auto sheet = waterSheet(24);
  sheet->colors.assign(sheet->vertices.size(), Color{0.9f, 0.8f, 0.7f, 1});
  MeshRenderer& renderer = addMesh(sheet, {water});
  engine->clock().setTimeScale(0);  // the waves hold still between the two pictures
  frame();
  std::vector<uint8_t> perFacet = platform->lastFrame();

  // One collapsed triangle whose corners differ in colour sends the same sheet down the per-pixel path.
  auto mixed = std::make_shared<Mesh>();
  mixed->copyFrom(*sheet);
  mixed->vertices.push_back(mixed->vertices[0]);
  mixed->normals.push_back(Vec3{0, 1, 0});
  mixed->colors.push_back(Color{0.1f, 0.8f, 0.7f, 1});
  std::vector<uint32_t> triangles = mixed->triangles(0);
  triangles.insert(triangles.end(), {0, 0, static_cast<uint32_t>(mixed->vertices.size() - 1)});
  mixed->setTriangles(triangles);
  renderer.mesh = mixed;
  frame();
  const std::vector<uint8_t>& perPixel = platform->lastFrame();
  int differing = 0, largest = 0;
  for (size_t i = 0; i < perFacet.size(); ++i) {
    int d = std::abs(perFacet[i] - perPixel[i]);
    differing += d > 0;
    largest = std::max(largest, d);
  }
  EXPECT_LE(largest, 1);  // rounding at most
  EXPECT_LT(differing, static_cast<int>(perFacet.size()) / 1000);
  EXPECT_GT(pixelAt(camera, {0, 0, 0}).b, 0.3f);

  // Red along the left edge, blue along the right: the facet between them is no single colour.
  auto gradient = waterSheet(1);
  gradient->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
  renderer.mesh = gradient;
  settings.fog = false;
  camera.transform().setPosition({0, 3, -0.5f});
  camera.transform().lookAt({0, 0, 0});
  frame();
  Color left = pixelAt(camera, {-0.3f, 0, -0.35f}), right = pixelAt(camera, {0.3f, 0, -0.35f});
  EXPECT_GT(left.r - right.r, 0.1f);
  EXPECT_GT(right.b - left.b, 0.1f);
}

}  // namespace

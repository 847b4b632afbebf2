// The cost of drawing a busy level frame at 1280×720 offscreen: about 120 tiles with scenery (batched), 6
// airports, 12 airplanes in flight, a 400-point route ribbon rebuilt every frame and 50 interface quads, with
// fog; the airplanes throw blob shadows, or (the second case) the light draws a soft shadow map. Reports the
// median frame (simulation, drawing and waiting for the GPU) with the draw calls and triangles of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/airplane_models.h"
#include "art/airport_model.h"
#include "art/model_materials.h"
#include "art/tile_models.h"
#include "drawn_frames.h"
#include "engine/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/overlay.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"

namespace {

// Builds one fixed busy scene and times whole frames of it, once with blob shadows and once with a
// shadow map. busyLevelFrame opens the window, hands it to an Engine and registers buildBusyLevel
// as the scene's builder. Three components then keep the scene busy on each step: Circling moves
// the airplanes, Ribbon rewrites its mesh, and Interface submits its quads again. Nothing is
// random, so both cases draw the same layout and differ only in how shadows are made.
constexpr float xdiff = 11.652f, zdiff = 10.091f;
// Odd rows shift right by half a tile, so the hexagons interlock. The test y & 1 also holds for
// negative odd rows: tileCenter(1, -1) is (17.478, 0, -10.091).
Vec3 tileCenter(int x, int y) { return {x * xdiff + ((y & 1) ? xdiff / 2 : 0.0f), 0, y * zdiff}; }

class Circling : public Component {
 public:
  Vec3 center{0, 0, 0};
  float radius = 10, speed = 20, phase = 0, height = 5;
  void update() override {
    // Speed and phase are in degrees, so a speed of 20 makes a full circle in 18 seconds. The
    // angle comes from the clock rather than from adding up steps, so no error builds up over a
    // long run.
    float a = (phase + speed * static_cast<float>(engine().clock().time())) * math::deg2rad;
    transform().setPositionAndRotation(center + Vec3{std::sin(a) * radius, height, std::cos(a) * radius},
                                       math::lookRotation({std::cos(a), 0, -std::sin(a)}));
  }
};

// A route being drawn: its ribbon is rebuilt every frame, as while a finger moves.
class Ribbon : public Component {
 public:
  // Made together with the component, so the renderer can be given this same mesh before the first
  // update fills it.
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  void update() override {
    float t = static_cast<float>(engine().clock().time());
    mesh->dynamic = true;
    mesh->clear();
    std::vector<uint32_t>& indices = mesh->triangles(0);
    for (int i = 0; i < 400; ++i) {
      // Dividing by 399, not 400, puts the last point exactly at the far end: x runs from -45 to
      // 45.
      float u = i / 399.0f;
      Vec3 p{-45 + 90 * u, 2.5f, 25 * std::sin(u * 6.0f + t)};
      Vec3 side{0, 0, 0.6f};
      mesh->vertices.push_back(p + side);
      mesh->vertices.push_back(p - side);
      mesh->normals.push_back({0, 1, 0});
      mesh->normals.push_back({0, 1, 0});
      if (i > 0) {
        uint32_t a = 2 * (i - 1);
        // Each point adds two vertices, the +side one at an even index, and each point after the
        // first closes a quad with the one before. For i = 1, a is 0 and the triangles are (0, 3,
        // 1) and (0, 2, 3). A full ribbon has 800 vertices and 798 triangles.
        for (uint32_t k : {a, a + 3, a + 1, a, a + 2, a + 3}) indices.push_back(k);
      }
    }
    mesh->markChanged();
  }
};

// Fifty labels and buttons' worth of quads, submitted every frame.
class Interface : public Component {
 public:
  std::vector<Mesh> quads;
  void onCreate() override {
    quads.resize(50);
    for (int i = 0; i < 50; ++i) {
      // Ten columns and five rows; i / 10 is an integer division, so it gives the row. Quad 37
      // stands in column 7, row 3, at (888, 200). The last one ends at (1246, 304), inside the
      // 1280×720 frame.
      float x = 20 + (i % 10) * 124.0f, y = 20 + (i / 10) * 60.0f;
      Mesh& m = quads[i];
      m.vertices = {{x, y, 0}, {x, y + 44, 0}, {x + 110, y + 44, 0}, {x + 110, y, 0}};
      m.colors.assign(4, Color{1, 1, 1, 0.8f});
      m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      m.setTriangles({0, 1, 2, 0, 2, 3});
    }
  }
  void lateUpdate() override {
    OverlayList& list = scene().service<OverlayList>();
    for (Mesh& m : quads) {
      OverlayBatch batch;
      // The batch points into the quads vector, which therefore must not be resized once its
      // meshes are submitted.
      batch.mesh = &m;
      list.add(batch);
    }
  }
};

void buildBusyLevel(Scene& scene, bool shadowMap) {
  Palette palette = paletteFor(RegionTheme::meadow);
  ModelMaterials materials = ModelMaterials::make(palette);
  RenderWorld& world = scene.service<RenderWorld>();
  world.settings.fog = true;
  world.settings.fogStartDistance = 90;
  world.settings.fogEndDistance = 220;
  world.settings.shadowDistance = 200;

  SceneObject& sun = scene.createObject("sun");
  sun.transform().setRotation(math::euler(52, 35, 0));
  auto& light = sun.addComponent<Light>();
  light.intensity = 0.62f;
  light.shadows = shadowMap ? LightShadows::soft : LightShadows::none;

  SceneObject& cameraObject = scene.createObject("camera");
  cameraObject.setTag("MainCamera");
  Quat pitch = math::euler(55, 0, 0);
  // Steps back 95 units along the view direction, so the camera looks straight at the origin, the
  // middle of the airports and flights. Fog starts at 90, just short of that point.
  cameraObject.transform().setPositionAndRotation(Vec3{0, 0, 0} - pitch * Vec3{0, 0, 1} * 95.0f, pitch);
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 40;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 400;

  SceneObject& map = scene.createObject("map");
  map.addComponent<StaticBatch>();
  // Adds one drawn piece with its own copy of the mesh. Pieces parented to the map come under its
  // StaticBatch; a null parent makes a root object. The position is local to the parent, and the
  // returned object can be the parent of further pieces.
  auto put = [&](const Mesh& mesh, std::vector<std::shared_ptr<Material>> slots, Vec3 at, Transform* parent,
                 bool casts) -> SceneObject& {
    SceneObject& o = scene.createObject("piece", parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(mesh);
    r.sharedMaterials = std::move(slots);
    r.castShadows = casts;
    return o;
  };
  Mesh tree = makeTree(palette, 1), mountain = makeMountain(palette, 1);
  auto kindAt = [](int x) { return x <= -5 ? TileKind::water : TileKind::land; };
  for (int y = -5; y <= 5; ++y)
    for (int x = -6; x <= 4; ++x) {
      bool wet = x <= -5;
      // Walls only where the board ends or steps down, as a level builder makes them.
      auto covers = [&](int nx, int ny) {
        // A neighbour hides a side only if it is on the board and its top is at least as high as
        // this tile's.
        return nx >= -6 && nx <= 4 && ny >= -5 && ny <= 5 && tileTopHeight(kindAt(nx)) >= tileTopHeight(kindAt(x));
      };
      Mesh tile = makeHexTile(kindAt(x), palette, 0, exposedSides(x, y, covers));
      put(tile, wet ? std::vector{materials.scenery, materials.water} : std::vector{materials.scenery},
          tileCenter(x, y), &map.transform(), false);
      // The remainder tests scatter scenery in a fixed pattern, and multiples below zero count
      // too: tile (1, -2) gives -7 and gets a tree. Tile (0, 0) passes both tests, and the tree's
      // offset keeps it off the mountain's centre.
      if (!wet && (x * 3 + y * 5) % 7 == 0) put(tree, {materials.scenery}, tileCenter(x, y) + Vec3{2, 0, 1}, &map.transform(), true);
      if (!wet && (x * 5 + y) % 13 == 0) put(mountain, {materials.scenery}, tileCenter(x, y), &map.transform(), true);
    }

  AirportModel airport = makeAirport(palette);
  const Color colors[6] = {Color::hex(0xe8504a), Color::hex(0x3d8bef), Color::hex(0xf3c431),
                           Color::hex(0x5cc25e), Color::hex(0xa66de0), Color::hex(0xf08a3c)};
  for (int i = 0; i < 6; ++i) {
    auto color = makeColorMaterial(colors[i]);
    // The column works out to -4, 0 or 4, and the first three airports take row -3, the others row
    // 3.
    SceneObject& a = put(airport.body, {color, materials.runway, materials.scenery}, tileCenter(-3 + 2 * (i % 3) * 2 - 1, i < 3 ? -3 : 3), nullptr, true);
    put(airport.outline, {makeOutlineMaterial(colors[i])}, {0, 0, 0}, &a.transform(), false);
    auto cube = makePassengerCube(passengerCubeSize);
    // Adding k + 1 skips the airport's own colour: airport 4 gets cubes in colours 5, 0, 1, 2 and
    // 3.
    for (int k = 0; k < 5; ++k) put(cube, {makeColorMaterial(colors[(i + k + 1) % 6])}, airport.passengerSlots[k], &a.transform(), true);
  }

  AirplaneModel light1 = *makeAirplaneModel("sparrow", palette), heavy = *makeAirplaneModel("pelican", palette);
  for (int i = 0; i < 12; ++i) {
    const AirplaneModel& model = i % 2 ? heavy : light1;
    auto color = makeColorMaterial(colors[i % 6]);
    SceneObject& plane = scene.createObject("airplane");
    auto& fly = plane.addComponent<Circling>();
    // Centres form a grid of four columns by three rows. Airplane 7, a heavy one, circles tile (4,
    // 0) with radius 15, starting at 210 degrees.
    fly.center = tileCenter(-2 + (i % 4) * 2, -2 + (i / 4) * 2);
    fly.radius = 8 + i;
    fly.speed = (i % 3 ? 20.0f : -25.0f);
    fly.phase = i * 30.0f;
    // Only without the shadow map, so an airplane never gets both kinds of shadow.
    if (!shadowMap) plane.addComponent<BlobShadow>().radius = model.wingspan * 0.45f;
    put(model.body, {color, materials.scenery}, {0, 0, 0}, &plane.transform(), true);
    auto cube = makePassengerCube(model.seatSize);
    for (const Vec3& seat : model.seatPositions) put(cube, {color}, seat, &plane.transform(), true);
    for (Vec3 hub : model.propellerHubs) put(model.propeller, {materials.scenery}, hub, &plane.transform(), true);
  }

  SceneObject& route = scene.createObject("route");
  auto& ribbon = route.addComponent<Ribbon>();
  auto& ribbonRenderer = route.addComponent<MeshRenderer>();
  ribbonRenderer.mesh = ribbon.mesh;
  ribbonRenderer.sharedMaterials = {Material::create(shaders::transparent, Color{0.93f, 0.18f, 0.16f, 0.85f})};
  ribbonRenderer.castShadows = false;
  scene.createObject("interface").addComponent<Interface>();
}

void busyLevelFrame(benchmark::State& state) {
  bool shadowMap = state.range(0) != 0;
  auto platform = drawn::openWindow(state, 0);
  if (!platform) return;
  // Taken before the move below hands the platform to the engine; it is valid only while the
  // engine lives.
  SdlPlatform* window = platform.get();
  EngineOptions options;
  options.width = drawn::width;
  options.height = drawn::height;
  Engine engine(options, std::move(platform));
  engine.registerScene("busy", [shadowMap](Scene& scene) { buildBusyLevel(scene, shadowMap); });
  engine.loadSceneNow("busy");
  for (int i = 0; i < 10; ++i) engine.step();  // shaders compiled, buffers uploaded, batches merged
  drawn::measureFrames(state, engine, *window);
  state.counters["shadow_draw_calls"] = window->renderer().lastStats().shadowDrawCalls;
}
// Manual time means the benchmark library counts only the times the measuring code reports, not
// the loop's own. Argument 0 is the blob shadow case, 1 the shadow map.
BENCHMARK(busyLevelFrame)->ArgName("shadowMap")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

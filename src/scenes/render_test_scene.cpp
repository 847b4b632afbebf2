/*
 * Fills a scene with a hand-placed board of hex tiles and sets a few small components moving on
 * it. The builder finds places with tileCenter and ground types with kindAt, and turns meshes into
 * scene objects through meshObject, which airplane also uses to put an aircraft together from its
 * parts. Once the scene runs, the flyer and the drifter derive their pose from the engine clock,
 * the spinner adds a little turn per frame, and the framing component refits camera and fog in
 * lateUpdate. The airports must be placed before the docked airplane and the route, whose
 * positions come from the airports' transforms.
 */
#include "scenes/render_test_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "anim/text_mesh.h"
#include "art/airplane_models.h"
#include "art/airport_model.h"
#include "art/effect_models.h"
#include "art/model_materials.h"
#include "art/tile_models.h"
#include "engine/engine.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particles.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batch.h"
#include "hq/default_airport_name.h"
#include "progress/localizations_handler.h"

// Flies its object round a circle, banked into the turn.
class RenderTestFlyer : public Component {
 public:
  Vec3 center{0, 0, 0};
  // The angle at clock time zero is startDegrees, and the sign of degreesPerSecond picks the
  // direction of flight.
  float radius = 10, height = 4, degreesPerSecond = 20, startDegrees = 0;

  void update() override {
    // The angle comes from the absolute time and not from added-up steps, so the lap time does not
    // depend on the frame rate.
    float a = (startDegrees + degreesPerSecond * static_cast<float>(engine().clock().time())) * math::deg2rad;
    float turn = degreesPerSecond > 0 ? 1.0f : -1.0f;
    Vec3 offset{std::sin(a), 0, std::cos(a)};
    // This is the derivative of offset, the tangent of the circle. At angle 0 the offset is (0, 0,
    // 1) and the heading (1, 0, 0); a negative speed flips it, so the nose still points the way
    // the object moves.
    Vec3 heading = Vec3{std::cos(a), 0, -std::sin(a)} * turn;
    transform().setPosition(center + offset * radius + Vec3{0, height, 0});
    // The roll is applied first, about the object's own forward axis, and changes sign with the
    // direction of the turn.
    transform().setRotation(math::lookRotation(heading) * math::euler(0, 0, 18 * turn));
  }
};

// Turns its object about its own +Z (propellers) or +Y (coins).
class RenderTestSpinner : public Component {
 public:
  Vec3 axis{0, 0, 1};
  float degreesPerSecond = 900;
  // Scaled by the frame's time, so the speed is the same at any frame rate: the default 900
  // degrees per second makes two and a half turns a second.
  void update() override { transform().rotate(axis, degreesPerSecond * engine().clock().deltaTime()); }
};

// Lets a parachute passenger drift down and start again from the top.
class RenderTestDrifter : public Component {
 public:
  Vec3 top{0, 12, 0};
  float fallSeconds = 6;
  void update() override {
    // t is the part of the fall already done, from 0 up to but not including 1, so fallSeconds
    // must not be 0. The remainder is taken in double, before the narrowing to float, which keeps
    // the motion smooth after a long run.
    float t = static_cast<float>(std::fmod(engine().clock().time(), static_cast<double>(fallSeconds))) / fallSeconds;
    float sway = std::sin(t * 9.0f) * 6.0f;
    // The fall ends at height 1, not at 0: with top.y at 13, t = 0.5 gives 13 - 6 = 7. Then t
    // wraps and the object jumps back to the top.
    transform().setPosition(top - Vec3{0, t * (top.y - 1.0f), 0});
    transform().setRotation(math::euler(0, t * 90.0f, sway));
  }
};

// Frames the island for the window's shape: farther away in portrait, where the view is narrow.
class RenderTestFraming : public Component {
 public:
  Vec3 target{0, 0, 0};
  // Half the extents that must fit in the view, in world units, and the camera's downward tilt in
  // degrees.
  float halfWidth = 40, halfDepth = 32, pitch = 55;

  // Works out the distance at which both extents fit and places the camera that far behind the
  // target along its line of sight. It runs every frame, so a resized or turned window is followed
  // at once; a position set elsewhere is overwritten.
  void lateUpdate() override {
    Camera* camera = object().getComponent<Camera>();
    if (!camera) return;
    float vertical = camera->fieldOfView * 0.5f * math::deg2rad;
    // The field of view is the vertical one; the horizontal half angle follows from the aspect
    // ratio through the tangents, as angles themselves do not scale with it.
    float horizontal = std::atan(std::tan(vertical) * camera->aspect());
    // The larger distance wins, so neither direction is cut off. With the values of the scene
    // below (38 degrees, 47.8 by 36.3), a 16:9 window needs about 106 for the depth and 78 for the
    // width; at 9:16 the width needs about 247. The 5 percent is margin.
    float distance = std::max(halfDepth / std::tan(vertical), halfWidth / std::tan(horizontal)) * 1.05f;
    Quat rotation = math::euler(pitch, 0, 0);
    transform().setPositionAndRotation(target - rotation * Vec3{0, 0, 1} * distance, rotation);
    if (RenderWorld* world = scene().findService<RenderWorld>()) {
      // The fog moves with the camera distance. With fixed limits, the longer portrait distance
      // would put the whole island deeper into the fog.
      world->settings.fogStartDistance = distance * 0.95f;
      world->settings.fogEndDistance = distance * 2.2f;
    }
  }
};

namespace {

// Spacing of tile centres: xdiff between neighbours in a row, zdiff from one row to the next.
constexpr float xdiff = 11.652f, zdiff = 10.091f;

// Odd rows are shifted half a tile to the right: (0, 1) lies at x 5.826, z 10.091. The bit test
// also works for negative rows, where y % 2 would give -1. The height is 0, so whatever stands on
// top of a tile must add tileTopHeight.
Vec3 tileCenter(int x, int y) { return {x * xdiff + ((y & 1) ? xdiff / 2 : 0.0f), 0, y * zdiff}; }

// The order of the tests matters: the two corners of column -2 must become water before the rest
// of that column turns to sand.
TileKind kindAt(int x, int y) {
  if (x <= -3 || (x == -2 && std::abs(y) == 3)) return TileKind::water;
  if (x == -2) return TileKind::sand;
  if (x >= 3 && y >= 1) return TileKind::snow;
  return TileKind::land;
}

// Position and rotation are local to the parent; with a null parent they are world values. The
// materials fill the renderer's slots in the order given.
SceneObject& meshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::vector<std::shared_ptr<Material>> materials, Transform* parent, Vec3 position,
                        Quat rotation = Quat(1, 0, 0, 0)) {
  SceneObject& o = scene.createObject(name, parent);
  o.transform().setLocalPositionAndRotation(position, rotation);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterials = std::move(materials);
  return o;
}

// A flat strip along a path: the look of a route being drawn.
std::shared_ptr<Mesh> ribbon(const std::vector<Vec3>& points, float halfWidth) {
  auto mesh = std::make_shared<Mesh>();
  for (size_t i = 0; i < points.size(); ++i) {
    // The direction at a point runs from the point before it to the one after, which smooths the
    // bends; at either end the point itself stands in for the missing neighbour. Those two points
    // must differ horizontally, or the strip has no width there.
    Vec3 along = math::normalized(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
    Vec3 side = glm::cross(along, Vec3{0, 1, 0});
    mesh->vertices.push_back(points[i] + side * halfWidth);
    mesh->vertices.push_back(points[i] - side * halfWidth);
    mesh->normals.push_back({0, 1, 0});
    mesh->normals.push_back({0, 1, 0});
  }
  std::vector<uint32_t> triangles;
  for (uint32_t s = 0; s + 1 < points.size(); ++s) {
    uint32_t a = 2 * s;
    // Points give vertex pairs, so segment 1 starts at a = 2 and yields triangles 2, 5, 3 and 2,
    // 4, 5. Both wind the same way, with their faces up like the normals; swapping two indices
    // would turn a face over.
    for (uint32_t i : {a, a + 3, a + 1, a, a + 2, a + 3}) triangles.push_back(i);
  }
  mesh->setTriangles(std::move(triangles));
  return mesh;
}

// Builds an airplane as a root with its parts as children, so moving the root moves everything. A
// null outline leaves the outline out, and passengers beyond the number of seats are dropped. The
// caller positions the returned root.
SceneObject& airplane(Scene& scene, const AirplaneModel& model, const ModelMaterials& materials,
                      std::shared_ptr<Material> color, std::shared_ptr<Material> outline, int passengers,
                      Transform* parent) {
  SceneObject& root = scene.createObject("airplane", parent);
  // Airplanes throw a blob shadow: cheap wherever they fly, and it reads better than a sharp one from above.
  root.addComponent<BlobShadow>().radius = model.wingspan * 0.45f;
  auto body = std::make_shared<Mesh>(model.body);
  meshObject(scene, "body", body, {color, materials.scenery}, &root.transform(), {0, 0, 0})
      .getComponent<MeshRenderer>()
      ->castShadows = false;
  // One cube mesh is shared by the passengers of this airplane, who wear its colour.
  auto cube = std::make_shared<Mesh>(makePassengerCube(model.seatSize));
  for (size_t i = 0; i < model.seatPositions.size() && static_cast<int>(i) < passengers; ++i)
    meshObject(scene, "passenger", cube, {color}, &root.transform(), model.seatPositions[i])
        .getComponent<MeshRenderer>()
        ->castShadows = false;
  for (Vec3 hub : model.propellerHubs) {
    SceneObject& prop = meshObject(scene, "propeller", std::make_shared<Mesh>(model.propeller), {materials.scenery},
                                   &root.transform(), hub);
    prop.getComponent<MeshRenderer>()->castShadows = false;
    // The spinner's defaults suit propellers: their own +Z axis at full speed.
    prop.addComponent<RenderTestSpinner>();
  }
  if (outline) {
    SceneObject& o = meshObject(scene, "outline", std::make_shared<Mesh>(model.outline), {outline}, &root.transform(),
                                {0, 0, 0});
    o.getComponent<MeshRenderer>()->castShadows = false;
  }
  return root;
}

}  // namespace

// Puts the scene together in one go; the object transforms read along the way must already be set
// when they are used.
void buildRenderTestScene(Scene& scene) {
  const RegionTheme theme = RegionTheme::meadow;
  const Palette palette = paletteFor(theme);
  const ModelMaterials materials = ModelMaterials::make(palette);

  RenderWorld& world = scene.service<RenderWorld>();
  world.settings.fog = true;
  world.settings.fogMode = FogMode::linear;
  world.settings.fogColor = Color::hex(0xaed6ee);
  world.settings.ambientLight = Color{0.46f, 0.48f, 0.55f, 1};
  world.settings.shadowDistance = 260;

  SceneObject& sun = scene.createObject("Directional light");
  sun.transform().setRotation(math::euler(52, 35, 0));
  auto& sunLight = sun.addComponent<Light>();
  sunLight.color = Color::hex(0xfff4e0);
  sunLight.intensity = 0.62f;
  sunLight.shadows = LightShadows::soft;
  sunLight.shadowStrength = 0.55f;

  Vec3 middle = (tileCenter(-3, 0) + tileCenter(3, 0)) * 0.5f;
  SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 38;
  camera.nearClipPlane = 1;
  camera.farClipPlane = 600;
  // Same colour as the fog, so what fades out in the distance melts into the background without an
  // edge.
  camera.backgroundColor = world.settings.fogColor;
  auto& framing = cameraObject.addComponent<RenderTestFraming>();
  // The shifted odd rows reach half a tile farther right, so the board's true centre lies a
  // quarter of a tile (2.9) to the right of middle, which is the origin.
  framing.target = middle + Vec3{xdiff / 4, 0, -4};
  framing.halfWidth = 4.1f * xdiff;
  framing.halfDepth = 3.6f * zdiff;
  // Called once by hand, after its fields are set, so that camera and fog are right before the
  // first regular lateUpdate.
  framing.lateUpdate();

  // The island: tiles and their scenery under one root that merges them when the scene starts.
  SceneObject& map = scene.createObject("Map");
  map.addComponent<StaticBatch>();
  auto covers = [](int x, int y, TileKind kind) {
    // A neighbour covers a side if it is on the board and at least as high as this tile. A side
    // facing a lower tile therefore counts as uncovered, inside the board too.
    return std::abs(x) <= 3 && std::abs(y) <= 3 && tileTopHeight(kindAt(x, y)) >= tileTopHeight(kind);
  };
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x) {
      TileKind kind = kindAt(x, y);
      // Walls only along the edge of the board: inside it they are never seen.
      auto mesh = std::make_shared<Mesh>(
          makeHexTile(kind, palette, static_cast<uint32_t>(x * 7 + y + 100) % 3,
                      exposedSides(x, y, [&](int nx, int ny) { return covers(nx, ny, kind); })));
      std::vector<std::shared_ptr<Material>> slots{materials.scenery};
      if (kind == TileKind::water) slots.push_back(materials.water);
      SceneObject& tile = meshObject(scene, "tile", mesh, slots, &map.transform(), tileCenter(x, y));
      // Ground takes shadows but throws none: it only costs the shadow pass fill.
      tile.getComponent<MeshRenderer>()->castShadows = false;
    }
  meshObject(scene, "mountain", std::make_shared<Mesh>(makeMountain(palette, 1)), {materials.scenery},
             &map.transform(), tileCenter(3, 2));
  meshObject(scene, "mountain", std::make_shared<Mesh>(makeMountain(palette, 2)), {materials.scenery},
             &map.transform(), tileCenter(3, 3), math::euler(0, 70, 0));
  meshObject(scene, "rocks", std::make_shared<Mesh>(makeRocks(palette, 3)), {materials.scenery}, &map.transform(),
             tileCenter(1, -3));
  meshObject(scene, "rocks", std::make_shared<Mesh>(makeRocks(palette, 8)), {materials.scenery}, &map.transform(),
             tileCenter(-2, 1) + Vec3{1, tileTopHeight(TileKind::sand), 2});
  // Grid positions of land tiles that hold no airport, rocks or wreck; keep them apart when adding
  // to either.
  const int forest[][2] = {{0, 2}, {1, 3}, {-1, -3}, {0, 3}, {2, 1}, {-1, 3}, {3, -2}, {3, -3}};
  uint32_t treeVariant = 0;
  for (const auto& at : forest) {
    for (int k = 0; k < 3; ++k) {
      // Three trees stand 120 degrees apart, and the ring turns 25 degrees per column so that
      // groups differ: column 2 has them at 50, 170 and 290 degrees. The radius of 3.2 is well
      // inside half a tile's width (5.8).
      float a = (120.0f * k + 25.0f * at[0]) * math::deg2rad;
      Vec3 offset{std::sin(a) * 3.2f, 0, std::cos(a) * 3.2f};
      meshObject(scene, "tree", std::make_shared<Mesh>(makeTree(palette, treeVariant++, theme)), {materials.scenery},
                 &map.transform(), tileCenter(at[0], at[1]) + offset);
    }
  }

  // Two airports: red with its outline showing, blue turned and landing from the other side.
  auto red = makeColorMaterial(Color::hex(0xe8504a), "red");
  auto blue = makeColorMaterial(Color::hex(0x3d8bef), "blue");
  auto yellow = makeColorMaterial(Color::hex(0xf3c431), "yellow");
  auto green = makeColorMaterial(Color::hex(0x5cc25e), "green");
  AirportModel airportModel = makeAirport(palette);
  auto airportMesh = std::make_shared<Mesh>(airportModel.body);
  auto passengerCube = std::make_shared<Mesh>(makePassengerCube(passengerCubeSize));

  SceneObject& airportA = meshObject(scene, "airport red", airportMesh, {red, materials.runway, materials.scenery},
                                     nullptr, tileCenter(-1, 0));
  meshObject(scene, "outline", std::make_shared<Mesh>(airportModel.outline), {makeOutlineMaterial(Color::hex(0xe8504a))},
             &airportA.transform(), {0, 0, 0})
      .getComponent<MeshRenderer>()
      ->castShadows = false;
  const std::shared_ptr<Material> waiting[] = {blue, yellow, green, blue, yellow, blue, green};
  // Passenger i takes slot i without a check, so the model must offer at least seven slots; change
  // the count together with the array.
  for (size_t i = 0; i < 7; ++i)
    meshObject(scene, "passenger", passengerCube, {waiting[i]}, &airportA.transform(), airportModel.passengerSlots[i]);

  // A clone, because the red airport uses the original material: flipping the texture there would
  // turn its runway markings as well.
  auto flipped = materials.runway->clone();
  flipped->setFloat(MaterialProperty::verticalTextureScale, -1);
  SceneObject& airportB = meshObject(scene, "airport blue", airportMesh, {blue, flipped, materials.scenery}, nullptr,
                                     tileCenter(2, -1), math::euler(0, -60, 0));
  const std::shared_ptr<Material> waitingB[] = {red, red, green, yellow};
  for (size_t i = 0; i < 4; ++i)
    meshObject(scene, "passenger", passengerCube, {waitingB[i]}, &airportB.transform(), airportModel.passengerSlots[i]);
  SceneObject& coin = meshObject(scene, "coin", std::make_shared<Mesh>(makeCoin(palette)), {materials.scenery},
                                 &airportB.transform(), {2.0f, 3.2f, 1.6f});
  auto& coinSpin = coin.addComponent<RenderTestSpinner>();
  coinSpin.axis = {0, 1, 0};
  coinSpin.degreesPerSecond = 140;

  // Airplanes: one waiting on the red runway, two in the air.
  AirplaneModel light = *makeAirplaneModel("sparrow", palette), heavy = *makeAirplaneModel("pelican", palette);
  SceneObject& docked = airplane(scene, light, materials, yellow, makeOutlineMaterial(Color::white()), 2, nullptr);
  // The airplane has no parent, so the dock point is converted from the airport's space to the
  // world's. The 90 degrees turn its nose from +Z to +X, along the runway.
  docked.transform().setPositionAndRotation(airportA.transform().transformPoint(airportModel.dockPoint),
                                            math::euler(0, 90, 0));
  SceneObject& big = airplane(scene, heavy, materials, green, nullptr, 4, nullptr);
  auto& bigFlight = big.addComponent<RenderTestFlyer>();
  bigFlight.center = middle;
  bigFlight.radius = 24;
  bigFlight.height = 6;
  // A lap takes 360 / 14, about 26 seconds.
  bigFlight.degreesPerSecond = 14;
  SceneObject& small = airplane(scene, light, materials, red, nullptr, 3, nullptr);
  auto& smallFlight = small.addComponent<RenderTestFlyer>();
  smallFlight.center = tileCenter(1, 1);
  smallFlight.radius = 13;
  smallFlight.height = 4;
  // Negative: this one circles the other way and banks to the other side, with a lap of 15
  // seconds.
  smallFlight.degreesPerSecond = -24;
  smallFlight.startDegrees = 200;

  // A route that has run into trouble, in the warning colour, from the red runway towards the blue airport.
  std::vector<Vec3> route;
  // Both ends lie one unit beyond a runway's end, on the airport's local x axis, so they follow if
  // an airport is moved or turned.
  Vec3 from = airportA.transform().transformPoint({airportModel.runwayLength / 2 + 1, 0, 0});
  Vec3 to = airportB.transform().transformPoint({-airportModel.runwayLength / 2 - 1, 0, 0});
  for (int i = 0; i <= 40; ++i) {
    float t = i / 40.0f;
    // The sine bends the line sideways by up to 9 units at the middle and by nothing at the ends,
    // which stay on the runways' axes.
    Vec3 p = math::lerp(from, to, t) + Vec3{0, 0, std::sin(t * math::pi) * 9.0f};
    // Set after the interpolation, to keep the strip level whatever the heights of its ends.
    p.y = 2.2f;
    route.push_back(p);
  }
  auto warning = Material::create(shaders::transparent, Color{0.93f, 0.18f, 0.16f, 0.85f}, "route warning");
  // The points are world positions, so the object stays at the origin without a parent.
  meshObject(scene, "route", ribbon(route, 0.55f), {warning}, nullptr, {0, 0, 0})
      .getComponent<MeshRenderer>()
      ->castShadows = false;

  // The airport's name in solid letters along the front of the island, white with a dark outline: an inflated
  // copy of the lettering whose front faces are culled, so only its rim behind the letters shows.
  SceneObject& sign = scene.createObject("sign");
  // After the half turn and the tilt, the sign's +Z points up and towards -z, the side the camera
  // looks from.
  sign.transform().setLocalPositionAndRotation(tileCenter(1, -3) + Vec3{0, tileTopHeight(TileKind::land) + 1, -5},
                                               math::euler(-30, 180, 0));
  sign.transform().setLocalScale({4.5f, 4.5f, 4.5f});
  sign.addComponent<MeshRenderer>().sharedMaterials = {makeColorMaterial(Color::hex(0xfdfbf4), "lettering")};
  auto& lettering = sign.addComponent<TextMesh>();
  lettering.centerAlign = true;
  lettering.maxWidth = 14;
  lettering.characterSpacing = 0.06f;
  SceneObject& rim = scene.createObject("sign outline", &sign.transform());
  auto outline = makeOutlineMaterial(Color::hex(0x1d3557));
  outline->setFloat(MaterialProperty::cull, 1);
  auto& rimRenderer = rim.addComponent<MeshRenderer>();
  rimRenderer.sharedMaterials = {outline};
  rimRenderer.castShadows = false;  // it wraps the letters closely: its shadow would fall on them in speckles
  auto& rimLettering = rim.addComponent<TextMesh>();
  rimLettering.centerAlign = true;
  // Width and spacing must match the lettering's, or lines could break elsewhere and the rim would
  // no longer lie behind its letters.
  rimLettering.maxWidth = lettering.maxWidth;
  rimLettering.characterSpacing = lettering.characterSpacing;
  rimLettering.extrudeAmount = 0.035f;
  // The rim is given no text or generateMesh call of its own here; it is linked before the
  // lettering builds its mesh.
  lettering.childObject = &rimLettering;
  lettering.text = defaultAirportName(scene.engine().shared<LocalizationsHandler>());
  lettering.generateMesh();

  // A crash site: the wreck smoking, a puff of the explosion, a passenger floating down.
  Vec3 crash = tileCenter(0, -2);
  meshObject(scene, "wreck", std::make_shared<Mesh>(makeWreck(palette, 4)), {materials.scenery}, nullptr, crash,
             math::euler(0, 30, 0));
  meshObject(scene, "puff", std::make_shared<Mesh>(makeExplosionPuff(palette, 2)), {materials.scenery}, nullptr,
             crash + Vec3{-1.5f, 2.5f, 1.0f}, math::euler(0, 0, 0))
      .transform()
      .setLocalScale({1.3f, 1.3f, 1.3f});
  SceneObject& smoke = scene.createObject("smoke");
  // Tips the emitter's +Z straight up, so that the cone of smoke rises.
  smoke.transform().setPositionAndRotation(crash + Vec3{0, 0.8f, 0}, math::euler(-90, 0, 0));
  auto& particles = smoke.addComponent<ParticleSystem>();
  particles.shape = ParticleSystem::Shape::cone;
  particles.coneAngle = 12;
  // With lifetimes of 2 to 3 seconds, about 14 * 2.5 = 35 particles are alive at a time.
  particles.rateOverTime = 14;
  particles.startLifetime = {2.0f, 3.0f};
  particles.startSpeed = {1.6f, 2.4f};
  particles.startSize = {1.0f, 1.6f};
  particles.endSizeScale = 2.6f;
  particles.startColor = Color{0.32f, 0.3f, 0.3f, 0.7f};
  particles.endColor = Color{0.7f, 0.7f, 0.7f, 0};
  particles.material = Material::create(shaders::transparent, Color::white(), "smoke");
  SceneObject& parachute = meshObject(scene, "parachute", std::make_shared<Mesh>(makeParachutePassenger(palette, 0.5f)),
                                      {green, materials.scenery}, nullptr, crash + Vec3{2, 10, -1});
  // The drifter sets the position at every update, so the one given above holds only until its
  // first.
  parachute.addComponent<RenderTestDrifter>().top = crash + Vec3{2.5f, 13, -1.5f};
}

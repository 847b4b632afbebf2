#pragma once
// A small level built by hand in the headless engine, for the planes manager's scene tests: a camera 100 units up
// looking straight down (so a point at flight height lies on the ground ray through itself), route drawing with its
// ribbon and tube, the registry, a level controller with a stand-in interface, airports with take-off and landing
// paths, airplanes flying the equipped test model, and touches given as points of the flight-height plane.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "camera/camera_movement.h"
#include "camera/camera_shake.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "level/airplane.h"
#include "level/airplane_instance.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/layer_probe.h"
#include "level/level_manager.h"
#include "level/level_ui.h"
#include "level/passenger_color.h"
#include "level/planes_manager.h"
#include "progress/airplane_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "routes/cylinder_line_renderer.h"
#include "routes/follow_free_path.h"
#include "routes/follow_path.h"
#include "routes/free_path_renderer.h"
#include "routes/grid_point.h"
#include "routes/hex_grid.h"
#include "routes/hex_tile.h"
#include "routes/multistep_path.h"
#include "routes/path_selection.h"
#include "support/engine_fixture.h"
#include "support/world_touch.h"

// Each axis is checked on its own, so a failure names the axis that is off, and a point can lie
// further away than `tolerance` in a straight line. A tolerance of 0 demands equal coordinates.
inline void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The interface as the level sees it, recording what it is asked; the cancel-route button covers `cancelRect`.
class StandInUI : public Component, public LevelUI {
 public:
  // In screen coordinates as x, y, width and height. A test that wants the button hit sets it
  // around a projected world point.
  Rect cancelRect{0, 0, 0, 0};
  bool cancelVisible = false;
  bool cancelHighlighted = false;
  std::map<uint32_t, std::optional<AirplaneIcon>> icons;  // by the airplane object's id: the icon over it
  std::vector<std::string> events;

  // An airplane that never had an icon and one whose icon was hidden both give an empty result, so
  // tests need not tell the two apart.
  std::optional<AirplaneIcon> iconOver(const SceneObject& o) const {
    auto it = icons.find(o.id().index);
    return it == icons.end() ? std::nullopt : it->second;
  }

  void setCallback(Callback*) override {}
  void setPassengerGoal(int) override {}
  void setPassengerCount(int, bool) override {}
  void setLevelName(const std::string&) override {}
  void setTotalCoins(int) override {}
  void setTimeLeft(float, float, float) override {}
  void animatePassengerPickups(Vec3, int) override {}
  // One entry per airplane: a new icon replaces the one before it, so the map holds the latest
  // state and not a history.
  void showIcon(AirplaneIcon icon, SceneObject& attachTo) override { icons[attachTo.id().index] = icon; }
  // The subscript creates an empty entry when no icon was ever shown, so hiding without showing
  // first is harmless.
  void hideIcon(SceneObject& attachedTo) override { icons[attachedTo.id().index].reset(); }
  void setCancelRouteButtonVisible(bool visible) override { cancelVisible = visible; }
  void setCancelRouteButtonHighlighted(bool highlighted) override { cancelHighlighted = highlighted; }
  bool isPointOverCancelRouteButton(Vec2 screenPoint) const override { return cancelRect.contains(screenPoint); }
  void showFlightLine(const std::vector<Vec3>&, FlightLineStyle) override {}
  void showTimeout() override { events.push_back("timeout"); }
  void showTimeUp() override { events.push_back("time up"); }
  void showCrashed() override { events.push_back("crashed"); }
  void showWin(int, int) override { events.push_back("win"); }
  void pauseGame() override {}
  void unPauseGame() override {}
};

// Records what the planes manager tells its listeners.
class PlanesListener : public Component, public PlanesManager::Callback {
 public:
  // Running totals that are not reset between strokes. A test with several strokes compares
  // against the sum so far.
  int started = 0, ended = 0, freight = 0;
  void pathingStarted(PlanesManager&) override { ++started; }
  void pathingEnded(PlanesManager&) override { ++ended; }
  void freightAirplaneSelected(PlanesManager&) override { ++freight; }
};

class PlanesTest : public EngineTest {
 protected:
  // Both the layer the test model's probe sits on and one its mask accepts, which is what lets two
  // airplanes notice each other.
  static constexpr int airplaneLayer = 8;

  PlanesTest() {
    // Each test starts from the authored default save game.
    std::filesystem::remove(engine.device().dataFolder + "/testgame.save");
    // Requested after the file is removed, so a save left behind by an earlier test is already
    // gone by then.
    SaveGameHandler& saves = engine.shared<SaveGameHandler>();
    levelInfo = saves.levelWithId("1-1");
    // The selected model wins and the default stands in when nothing is selected. The model test
    // expects a light airplane to carry this very record.
    lightModel = saves.getSaveGame().selectedLightAirplane ? saves.getSaveGame().selectedLightAirplane
                                                           : saves.defaultLightAirplane;

    SceneObject& rig = createObject("Level Camera");
    rig.transform().setPosition({0, 100, 0});
    rig.transform().setEulerAngles({90, 0, 0});
    rig.setTag("MainCamera");
    camera = &rig.addComponent<Camera>();
    movement = &rig.addComponent<CameraMovement>();  // no authored framing: it stays where it was put
    shake = &rig.addComponent<CameraShake>();
    shake->duration = 0.3f;

    SceneObject& ribbonObject = createObject("Route ribbon");
    ribbon = &ribbonObject.addComponent<FreePathRenderer>();
    ribbon->meshRenderer = &ribbonObject.addComponent<MeshRenderer>();
    // Ribbon and tube share the same two material objects, so a test can tell a flagged route by
    // comparing each renderer's shared material with `warning`.
    ribbon->normalColor = normal;
    ribbon->warningColor = warning;
    SceneObject& tubeObject = createObject("Route tube");
    tube = &tubeObject.addComponent<CylinderLineRenderer>();
    tube->meshRenderer = &tubeObject.addComponent<MeshRenderer>();
    tube->normalMaterial = normal;
    tube->warningMaterial = warning;
    selection = &createObject("Path selection").addComponent<PathSelection>();
    selection->freePathRenderer = ribbon;
    selection->cylinderLineRenderer = tube;

    SceneObject& level = createObject("Level");
    objects = &level.addComponent<GameplayObjects>();
    grid = &level.addComponent<HexGrid>();
    manager = &level.addComponent<LevelManager>();
    manager->level = levelInfo;
    manager->objects = objects;
    manager->hexGrid = grid;
    manager->cameraMovement = movement;
    manager->stopTimeCountdown = true;
    // The lambda runs when the template is instantiated, not here, so `ui` stays null until the
    // level has created its interface. Tests touch `ui` after `start()`.
    manager->gameUIPrefab = Template("stand-in interface", [this](SceneObject& root) { ui = &root.addComponent<StandInUI>(); });
    planes = &level.addComponent<PlanesManager>();
    planes->cameraMovement = movement;
    planes->cameraShake = shake;
    planes->pathSelection = selection;
    planes->hexGrid = grid;
    planes->objects = objects;
    planes->levelManager = manager;
    // The name is what tests search the scene for to learn that a crash took place.
    planes->explosionPrefab = Template("explosion", [](SceneObject& root) { root.setName("Explosion"); });
    planes->airplaneModelTemplate = [this](const AirplaneInfo& info) { return airplaneModel(&info); };
    // The controller and the planes manager point at each other, so this half of the link has to
    // wait until both exist.
    manager->planesManager = planes;
    // This assignment replaces the whole list. `addAirplane` and `addAirport` append to it
    // afterwards, so it must stay ahead of them.
    objects->pauseables = {PauseableRef(*manager), PauseableRef(*selection)};
    listener = &createObject("listener").addComponent<PlanesListener>();
    planes->callbacks.add(*listener);
  }

  // The test model: an outline, four passenger seats and a trigger sphere of radius 1 that reports airplanes,
  // obstacles and triggers.
  Template airplaneModel(const AirplaneInfo* info) {
    // The record is captured by address and must outlive the template. Because the instance
    // carries that same address, tests can compare models by pointer.
    return Template("test airplane", [info](SceneObject& root) {
      auto& instance = root.addComponent<AirplaneInstance>();
      instance.info = info;
      SceneObject& outline = root.scene().createObject("outline", &root.transform());
      // Starts switched off, so an active outline later means that something turned it on.
      outline.setActive(false);
      instance.outline = &outline;
      for (int i = 0; i < 4; ++i)
        instance.passengerCubes.emplace_back(
            &root.scene().createObject("cube", &root.transform()).addComponent<MeshRenderer>());
      SceneObject& probeObject = root.scene().createObject("probe", &root.transform());
      probeObject.setLayer(airplaneLayer);
      auto& sphere = probeObject.addComponent<SphereCollider>();
      sphere.isTrigger = true;
      // At scale 1, two such spheres touch once the airplanes' centres are 2 units apart.
      sphere.radius = 1;
      auto& body = probeObject.addComponent<Rigidbody>();
      // Kinematic and without gravity, the body goes where the airplane's transform takes it and
      // physics does not pull it off the route.
      body.isKinematic = true;
      body.useGravity = false;
      auto& probe = probeObject.addComponent<LayerProbe>();
      probe.layerMask = layerBit(airplaneLayer) | layerBit(layers::obstacles) | layerBit(layers::triggers);
      instance.collisionProbe = &probe;
    });
  }

  // An airplane at `position` whose nose points along the yaw `heading` (degrees), with a short forward path.
  Airplane& addAirplane(Vec3 position, float heading = 90, bool freight = false) {
    SceneObject& o = createObject(freight ? "Freight airplane" : "Airplane");
    o.transform().setPosition(position);
    o.transform().setEulerAngles({0, heading, 0});
    auto& airplane = o.addComponent<Airplane>();
    airplane.followFreePath = &o.addComponent<FollowFreePath>();
    airplane.followPath = &o.addComponent<FollowPath>();
    // Being a child of the airplane, the path turns with it: at heading 90 its points lie 2 and 4
    // units to the east of the nose.
    SceneObject& ahead = createObject("forward path", &o.transform());
    auto& forward = ahead.addComponent<MultistepPath>();
    forward.points = {{0, 0, 2}, {0, 0, 4}};
    airplane.forwardPath = &forward;
    if (freight) {
      // All freight airplanes share the fixture's one colour, which is not user controllable. The
      // reset is switched off so that starting does not replace it.
      airplane.color = &freightColor;
      airplane.resetColorOnStart = false;
      // Freight goes into its own list and, unlike the other airplanes, is not added to the
      // pauseables.
      objects->freightAirplanes.emplace_back(&airplane);
    } else {
      objects->airplanes.emplace_back(&airplane);
      objects->pauseables.emplace_back(airplane);
    }
    return airplane;
  }

  // An airport on a grid point: landing from the west (left) and taking off to the east (right), both at
  // flight height 12 units out.
  Airport& addAirport(GridPoint at) {
    Vec3 centre = at.worldPoint();
    SceneObject& o = createObject("Airport");
    o.transform().setPosition(centre);
    auto& airport = o.addComponent<Airport>();
    airport.spawnPassengers = false;
    SceneObject& outline = createObject("outline", &o.transform());
    outline.setActive(false);
    airport.outline = &outline;
    SceneObject& landing = createObject("landing left");
    // The points below are relative to this object, so the last one, (12, -5, 0), comes out at
    // (-12 + 12, 5 - 5), exactly the airport's centre. Moving the object without changing the
    // points would shift the docking spot.
    landing.transform().setPosition(centre + Vec3{-12, 5, 0});
    auto& landingPath = landing.addComponent<MultistepPath>();
    landingPath.points = {{3, -1, 0}, {6, -2, 0}, {8, -3, 0}, {10, -4, 0}, {11, -4.5f, 0}, {12, -5, 0}};
    airport.landingPathLeft = &landingPath;
    SceneObject& takeoff = createObject("takeoff right");
    // Placed at the centre itself, so the take-off points read directly as distance out and
    // height: from 1 unit out at 0.5 up to 12 units out at 5.
    takeoff.transform().setPosition(centre);
    auto& takeoffPath = takeoff.addComponent<MultistepPath>();
    takeoffPath.points = {{1, 0.5f, 0}, {2, 1, 0}, {4, 2, 0}, {6, 3, 0}, {9, 4, 0}, {12, 5, 0}};
    airport.takeoffPathRight = &takeoffPath;
    objects->airports.emplace_back(&airport);
    objects->pauseables.emplace_back(airport);
    return airport;
  }

  HexTile& addTile(GridPoint at, bool wind = false, Direction direction = Direction::north) {
    SceneObject& o = createObject("Tile");
    o.transform().setPosition(at.worldPoint());
    auto& tile = o.addComponent<HexTile>();
    tile.hasWind = wind;
    tile.windDirection = direction;
    // Tiles reach the grid through this list. `addAirport` adds no tile, so a test that needs
    // ground under an airport has to add it separately.
    grid->tiles.emplace_back(&tile);
    return tile;
  }

  // Runs the first frame: every component starts.
  void start() { frames(1); }

  // One event, then one frame, so each touch is handled before the next arrives. Airplanes already
  // on a route move on during these frames, which is why tests read a position again before a
  // second stroke.
  void touch(TouchPhase phase, Vec3 at, int finger = 0) {
    pushWorldTouch(engine, phase, at, finger);
    frames(1);
  }
  // A stroke through the points (flight-height plane), lifted at the last one.
  void stroke(const std::vector<Vec3>& points, bool lift = true) {
    // Needs at least one point, since `front()` of an empty vector is undefined. With `lift` false
    // the finger stays down, so a test can inspect the route being drawn and then send `ended`
    // itself.
    touch(TouchPhase::began, points.front());
    for (size_t i = 1; i < points.size(); ++i) touch(TouchPhase::moved, points[i]);
    if (lift) touch(TouchPhase::ended, points.back());
  }
  // Points from `from` to `to` about one and a half units apart (both included).
  static std::vector<Vec3> line(Vec3 from, Vec3 to) {
    // Rounding down makes the spacing 1.5 or a little more: 19 units give 12 steps, so 13 points
    // about 1.58 apart. The minimum of one step avoids dividing by zero when both ends coincide,
    // and then yields the same point twice.
    int steps = std::max(1, static_cast<int>(math::distance(from, to) / 1.5f));
    std::vector<Vec3> out;
    for (int i = 0; i <= steps; ++i) out.push_back(math::lerpUnclamped(from, to, static_cast<float>(i) / steps));
    return out;
  }
  static Vec3 atFlightHeight(Vec3 p) { return {p.x, PathSelection::defaultFlyHeight, p.z}; }

  const LevelInfo* levelInfo = nullptr;
  const AirplaneInfo* lightModel = nullptr;
  // Built by a lambda called on the spot, because two fields differ from a default colour. Freight
  // airplanes keep its address, so it has to live as long as the fixture.
  PassengerColor freightColor = [] {
    PassengerColor c;
    c.id = "freight";
    c.isUserControllable = false;
    return c;
  }();
  std::shared_ptr<Material> normal = Material::create(shaders::unlit, Color::white(), "route");
  std::shared_ptr<Material> warning = Material::create(shaders::unlit, Color{1, 0, 0}, "route warning");
  Camera* camera = nullptr;
  CameraMovement* movement = nullptr;
  CameraShake* shake = nullptr;
  FreePathRenderer* ribbon = nullptr;
  CylinderLineRenderer* tube = nullptr;
  PathSelection* selection = nullptr;
  GameplayObjects* objects = nullptr;
  HexGrid* grid = nullptr;
  LevelManager* manager = nullptr;
  PlanesManager* planes = nullptr;
  PlanesListener* listener = nullptr;
  // Null until the level controller instantiates the interface template.
  StandInUI* ui = nullptr;
};

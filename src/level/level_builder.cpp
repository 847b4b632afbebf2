#include "level/level_builder.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "level/level_look.h"
#include "level/level_manager.h"
#include "level/level_map.h"
#include "level/level_music.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "level/start_docked.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/airport_template.h"
#include "level/templates/effect_templates.h"
#include "level/templates/level_art.h"
#include "play/android_button_handler.h"
#include "routes/follow_free_path.h"
#include "routes/hex_grid.h"
#include "routes/hex_grid_pathfinding.h"
#include "routes/hex_tile.h"
#include "routes/multistep_path.h"
#include "routes/snap_to.h"

namespace {
Quat yaw(float degrees) { return math::euler(0, degrees, 0); }

SceneObject& placeAirplane(Scene& scene, const Template& recipe, const LevelScene::AirplaneEntry& entry,
                           const std::map<std::string, Ref<Airport>>& airports) {
  if (entry.dockedAt) {
    Airport& airport = *airports.at(*entry.dockedAt);
    const Transform& at = airport.transform();
    // On the runway, facing the way it will take off.
    float heading = airport.flipTakeoffLandingDirection ? -90.0f : 90.0f;
    MultistepPath* takeoff = airport.takeoffPath();
    Vec3 dock = takeoff ? takeoff->transform().position() : at.position();
    SceneObject& o = scene.instantiate(recipe, dock, at.rotation() * yaw(heading));
    o.addComponent<StartDocked>().airport = Ref<Airport>(airport);
    return o;
  }
  return scene.instantiate(recipe, entry.position, yaw(entry.yaw));
}
}  // namespace

BuiltLevel buildLevel(Scene& scene, const LevelScene& description, const LevelInfo* level, Template gameUI) {
  BuiltLevel built;
  auto art = LevelArt::make(description.theme);
  built.art = art;
  Template passenger = passengerTemplate(art);
  Template coin = coinTemplate(art);
  Template wreck = wreckTemplate(art, parachuteTemplate(art, false), parachuteTemplate(art, true));
  Template airportRecipe = airportTemplate(art, passenger);
  Template airplaneRecipe = airplaneTemplate(wreck, coin);
  built.explosion = explosionTemplate(art);

  SceneObject& levelObject = scene.createObject("Level");
  levelObject.setActive(false);  // wakes once everything is wired
  auto& objects = levelObject.addComponent<GameplayObjects>();
  auto& grid = levelObject.addComponent<HexGrid>();
  auto& pathfinding = levelObject.addComponent<HexGridPathfinding>();
  pathfinding.grid = Ref<HexGrid>(grid);
  grid.pathfinding = Ref<HexGridPathfinding>(pathfinding);
  auto& manager = levelObject.addComponent<LevelManager>();
  built.manager = Ref<LevelManager>(manager);
  built.objects = Ref<GameplayObjects>(objects);
  built.grid = Ref<HexGrid>(grid);
  objects.uncontrollableColor = description.uncontrollableColor;

  buildLevelMap(scene, description, *art, grid);
  for (const LevelScene::Obstacle& obstacle : description.obstacles)
    objects.staticColliders.push_back({obstacle.position, obstacle.radius});

  for (const LevelScene::AirportEntry& entry : description.airports) {
    const LevelScene::Tile* tile = description.tileAt(entry.tile);
    Vec3 at = entry.tile.worldPoint() + Vec3{0, tileTopHeight(tile->kind), 0};
    SceneObject& o = scene.instantiate(airportRecipe, at, yaw(entry.yaw));
    o.setName("Airport " + entry.name);
    auto& airport = *o.getComponent<Airport>();
    airport.color = entry.color;
    airport.spawnsColors = entry.spawnColors;
    airport.spawnPassengers = entry.spawnPassengers;
    airport.spawnRate = entry.spawnRate;
    airport.spawnLimit = entry.spawnLimit;
    airport.initialPassengerCount = entry.initialPassengers;
    airport.flipTakeoffLandingDirection = entry.landingSide == Airport::Side::right;
    built.airports[entry.name] = Ref<Airport>(airport);
    objects.airports.emplace_back(&airport);
    objects.pauseables.emplace_back(airport);
  }

  auto makeAirplanes = [&](const std::vector<LevelScene::AirplaneEntry>& entries, bool freight) {
    for (const LevelScene::AirplaneEntry& entry : entries) {
      SceneObject& o = placeAirplane(scene, airplaneRecipe, entry, built.airports);
      o.setName(entry.name);
      auto& airplane = *o.getComponent<Airplane>();
      airplane.kind = entry.kind;
      airplane.color = entry.color;
      airplane.resetColorOnStart = entry.color == nullptr;
      airplane.initialPassengerCount = entry.initialPassengers;
      airplane.overrideSpeed = entry.overrideSpeed;
      airplane.emptyColor = description.emptyColor;
      built.airplanes[entry.name] = Ref<Airplane>(airplane);
      (freight ? objects.freightAirplanes : objects.airplanes).emplace_back(&airplane);
      objects.pauseables.emplace_back(airplane);
      if (entry.initialRoute) {
        LevelManager::AirplaneRoute route;
        route.airplane = Ref<Airplane>(airplane);
        route.target = Ref<HexTile>(grid.tileAtPoint(entry.initialRoute->target));
        route.delay = entry.initialRoute->delay;
        route.announceRoute = entry.initialRoute->announce;
        manager.initialFlightTargets.push_back(route);
      }
    }
  };
  makeAirplanes(description.airplanes, false);
  makeAirplanes(description.freightAirplanes, true);

  for (const LevelScene::SnapPoint& snap : description.snapPoints) {
    SceneObject& o = scene.createObject("Snap point");
    o.transform().setPositionAndRotation(snap.position, yaw(snap.yaw));
    auto& enter = o.addComponent<MultistepPath>();
    enter.points = snap.enterPath;
    auto& snapTo = o.addComponent<SnapTo>();
    snapTo.enterPath = Ref<MultistepPath>(enter);
    objects.snapObjects.emplace_back(&snapTo);
  }

  applyLevelLook(scene, description.look);  // before the camera, which turns the light it finds
  built.camera = buildLevelCamera(scene, description.camera);
  if (Camera* view = built.camera.camera.get()) view->backgroundColor = description.look.sky;

  manager.objects = Ref<GameplayObjects>(objects);
  manager.hexGrid = Ref<HexGrid>(grid);
  manager.cameraMovement = built.camera.movement;
  manager.level = level;
  manager.hideUI = description.hideUI;
  manager.gameUIPrefab = std::move(gameUI);
  levelObject.setTag(AndroidButtonHandler::tag);  // the controller answers the back key
  AndroidButtonsHandler::ensureIn(scene);
  manager.stopTimeCountdown = description.stopTimeCountdown;
  manager.canNotPauseWithEscape = description.canNotPauseWithEscape;
  manager.focusDuration = description.focusDuration;
  if (description.initialCameraFocus) manager.initialCameraFocus = built.airplanes[*description.initialCameraFocus];
  objects.pauseables.emplace_back(manager);
  LevelMusic::addTo(levelObject, manager, objects);
  addRouteDrawing(built, levelObject);  // the planes manager takes the player's strokes

  levelObject.setActive(true);
  return built;
}

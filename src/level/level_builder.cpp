/*
 * Assembles a playable level from its description. It makes the templates, an inactive level
 * object with the controllers, the map, the pieces, the look and camera, and last the music and
 * route drawing, then wakes the level object. References gather in the BuiltLevel and the
 * LevelBuild, which the pieces both read and add to, so the order of the steps matters.
 */
#include "level/level_builder.h"

#include "anim/sound_effect_library.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"
#include "level/level_kind.h"
#include "level/level_look.h"
#include "level/level_manager.h"
#include "level/level_map.h"
#include "level/level_music.h"
#include "level/level_scene.h"
#include "level/passenger_colors.h"
#include "level/templates/airplane_templates.h"
#include "level/templates/airport_template.h"
#include "level/templates/effect_templates.h"
#include "level/templates/level_art.h"
#include "play/android_button_handler.h"
#include "routes/hex_grid.h"
#include "routes/hex_grid_pathfinding.h"
#include "routes/path_selection.h"

BuiltLevel buildLevel(Scene& scene, const LevelScene& description, const LevelInfo* level, Template gameUI) {
  BuiltLevel built;
  auto art = LevelArt::make(description.theme);
  built.art = art;
  LevelTemplates templates;
  // Templates that go into others come first: the airport takes the passenger, and the airplane
  // takes the wreck and the coin.
  templates.passenger = passengerTemplate(art);
  templates.coin = coinTemplate(art);
  SoundEffectLibrary& sounds = SoundEffectLibrary::of(scene.engine());
  templates.wreck = wreckTemplate(art, sounds, parachuteTemplate(art, false), parachuteTemplate(art, true));
  templates.airport = airportTemplate(art, templates.passenger);
  templates.airplane = airplaneTemplate(templates.wreck, templates.coin);
  built.explosion = explosionTemplate(art, sounds);

  SceneObject& levelObject = scene.createObject("Level");
  levelObject.setActive(false);  // wakes once everything is wired
  auto& objects = levelObject.addComponent<GameplayObjects>();
  auto& grid = levelObject.addComponent<HexGrid>();
  auto& pathfinding = levelObject.addComponent<HexGridPathfinding>();
  // Grid and pathfinding refer to each other, so both components must exist before either link is
  // set.
  pathfinding.grid = Ref<HexGrid>(grid);
  grid.pathfinding = Ref<HexGridPathfinding>(pathfinding);
  auto& manager = levelObject.addComponent<LevelManager>();
  built.manager = Ref<LevelManager>(manager);
  built.objects = Ref<GameplayObjects>(objects);
  built.grid = Ref<HexGrid>(grid);
  objects.uncontrollableColor = description.uncontrollableColor;

  // The map comes before the pieces because they look up their tiles in the grid.
  SceneObject& map = buildLevelMap(scene, description, *art, grid);
  LevelBuild build{scene, description, art, templates, objects, grid, manager, map.transform(), built, {}};
  // Pieces are built in the order of the description, and a later one may use what an earlier one
  // registered, as a docked airplane does with its airport.
  for (const LevelScene::Placed& placed : description.pieces) placed.kind->build(*placed.piece, build);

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
  // Looks the airplane up by its authored name, so it must follow the loop that builds the pieces.
  if (description.initialCameraFocus) manager.initialCameraFocus = built.airplanes[*description.initialCameraFocus];
  objects.pauseables.emplace_back(manager);
  built.music = Ref<LevelMusic>(LevelMusic::addTo(levelObject, manager, objects));
  // The planes manager takes the player's strokes.
  if (PathSelection* drawing = addRouteDrawing(built, levelObject).selection.get())
    drawing->flyHeight = description.flyHeight;
  // Steps that pieces put off until the whole level exists run here, with camera, manager and
  // route drawing in place but the level object still inactive.
  for (const auto& finish : build.finishing) finish(built);

  // Must stay last: waking the level object earlier would let its components start with references
  // and settings still unset.
  levelObject.setActive(true);
  return built;
}

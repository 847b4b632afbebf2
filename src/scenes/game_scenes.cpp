#include "scenes/game_scenes.h"

#include "engine/engine.h"
#include "play/scene_names.h"
#include "scenes/level_scenes.h"
#include "scenes/render_test_scene.h"
#include "scenes/stand_in_scene.h"
#include "worldmap/world_map_scene.h"

void registerGameScenes(Engine& engine) {
  engine.registerScene(scenes::levelSelect, buildWorldMapScene);
  // Until the headquarters and the shop are built, their buttons lead to screens that only lead back.
  engine.registerScene(scenes::airport, [](Scene& scene) { buildStandInScene(scene, "level select airport"); });
  engine.registerScene(scenes::shop, [](Scene& scene) { buildStandInScene(scene, "level select settings"); });
  engine.registerScene(scenes::renderTest, buildRenderTestScene);
  registerLevelScenes(engine);  // each level of the catalogue by its sceneName
}

// The game opens on the world map (the start-up scene with its intro comes later).
std::string startSceneName() { return scenes::levelSelect; }

#include "scenes/game_scenes.h"

#include "engine/engine.h"
#include "play/scene_names.h"
#include "scenes/level_list_scene.h"
#include "scenes/level_scenes.h"
#include "scenes/render_test_scene.h"

void registerGameScenes(Engine& engine) {
  engine.registerScene(LevelList::sceneName, buildLevelListScene);
  engine.registerScene(scenes::renderTest, buildRenderTestScene);
  registerLevelScenes(engine);  // each level of the catalogue by its sceneName
}

// The game opens on the list of levels (the start-up scene with its intro comes later).
std::string startSceneName() { return LevelList::sceneName; }

#include "scenes/game_scenes.h"

#include "engine/engine.h"
#include "level/level_scenes.h"
#include "scenes/render_test_scene.h"

void registerGameScenes(Engine& engine) {
  // Until the start-up scene exists, the game opens on an empty scene.
  engine.registerScene("Start", [](Scene&) {});
  engine.registerScene("Render test", buildRenderTestScene);
  registerLevelScenes(engine);  // each level of the catalogue by its sceneName
}

std::string startSceneName() { return "Start"; }

#include "scenes/game_scenes.h"

#include "engine/engine.h"

void registerGameScenes(Engine& engine) {
  // Until the start-up scene exists, the game opens on an empty scene.
  engine.registerScene("Start", [](Scene&) {});
}

std::string startSceneName() { return "Start"; }

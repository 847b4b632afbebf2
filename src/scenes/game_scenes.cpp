/*
 * Ties each scene name to the function that builds the scene, and names the scene a run starts in.
 * Shading comes first, then the fixed scenes, then those the level catalogue lists.
 */
#include "scenes/game_scenes.h"

#include "art/game_shading.h"
#include "engine/engine.h"
#include "engine/render/shader_features.h"
#include "hq/hq_scene.h"
#include "outro/outro_scene.h"
#include "play/scene_names.h"
#include "scenes/level_scenes.h"
#include "scenes/message_test_scene.h"
#include "scenes/render_test_scene.h"
#include "scenes/wait_screen.h"
#include "shop/credits_scene.h"
#include "shop/shop_scene.h"
#include "worldmap/world_map_scene.h"

void registerGameScenes(Engine& engine) {
  registerGameShading(engine.shared<ShaderFeatures>());  // before any scene draws
  // Scenes are opened by name, so a new fixed scene needs its own line here.
  engine.registerScene(scenes::wait, buildWaitScene);
  engine.registerScene(scenes::levelSelect, buildWorldMapScene);
  engine.registerScene(scenes::airport, buildHQScene);
  engine.registerScene(scenes::shop, buildShopScene);
  engine.registerScene(scenes::credits, buildCreditsScene);
  engine.registerScene(scenes::outro, buildOutroScene);
  engine.registerScene(scenes::renderTest, buildRenderTestScene);
  engine.registerScene(scenes::messageTest, buildMessageTestScene);
  registerLevelScenes(engine);  // each level of the catalogue by its sceneName, "Intro" too
}

// Has to be one of the names registered above.
std::string startSceneName() { return scenes::wait; }

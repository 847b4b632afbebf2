#pragma once
// The world map as the map benchmarks measure it: opened on a save game with the easy region won (so the advanced
// region is open too, its buttons and the hats of the easy one on the map), and run past its presentations until
// it stands still; optionally zoomed out to the overview.
#include "engine/engine.h"
#include "play/scene_names.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "worldmap/level_select_camera.h"

namespace worldmap_bench {

inline void open(Engine& engine, bool zoomedOut) {
  registerGameScenes(engine);
  connectRunServices(engine);
  SaveGameHandler& handler = engine.shared<SaveGameHandler>();
  SaveGame& save = handler.getSaveGame();
  for (const LevelInfo* level : handler.allLevels)
    if (level->levelId.rfind("1-", 0) == 0) save.setLevelRating(level, LevelRating::hat3, false);
  save.didShowPropelhatExplanation = true;
  engine.loadSceneNow(scenes::levelSelect);
  engine.stepFrames(360);  // the buttons shown, the camera at rest
  if (zoomedOut)
    if (LevelSelectCamera* zoom = engine.scene().findObjectOfType<LevelSelectCamera>()) {
      zoom->zoomOut();
      engine.stepFrames(120);
    }
}

}  // namespace worldmap_bench

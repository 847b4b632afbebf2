#pragma once
// The world map as the map benchmarks measure it: opened on a save game with the easy region won (so the advanced
// region is open too, its buttons and the hats of the easy one on the map), and run past its presentations until
// it stands still (the airport's level-up after the contracts tapped away); optionally zoomed out to the overview.
#include "engine/engine.h"
#include "play/scene_names.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "worldmap/level_select_camera.h"
#include "worldmap/ui_airport_level.h"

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
  // The won region's contracts are collected and raise the airport's level; each ceremony waits for a tap, given
  // as a player would, at the right edge (the open sea once the ceremonies are over).
  Vec2 edge{engine.device().screenWidth - 10.0f, engine.device().screenHeight * 0.55f};
  for (int frame = 0, quiet = 0; frame < 2400 && quiet < 240; ++frame, ++quiet) {
    UIAirportLevel* ceremony = engine.scene().findObjectOfType<UIAirportLevel>();
    if (ceremony && ceremony->isWaitingForTap()) {
      engine.input().push({0, TouchPhase::began, edge});
      engine.input().push({0, TouchPhase::ended, edge});
      quiet = 0;
    }
    engine.step();
  }
  if (zoomedOut)
    if (LevelSelectCamera* zoom = engine.scene().findObjectOfType<LevelSelectCamera>()) {
      zoom->zoomOut();
      engine.stepFrames(120);
    }
}

}  // namespace worldmap_bench

#pragma once
// The world map scene in a headless engine with the shipped content and a fresh save: helpers to give the save
// game wins, open the map and find what it shows.
#include <string>

#include "anim/greyscale_animation.h"
#include "art/game_shading.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "play/scene_names.h"
#include "progress/content_catalogue.h"
#include "progress/contract.h"
#include "progress/contracts_handler.h"
#include "progress/level_info.h"
#include "progress/save_game_handler.h"
#include "progress/world_info.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"
#include "support/world_map_touch.h"
#include "worldmap/level_select_camera.h"
#include "worldmap/level_select_ui.h"
#include "worldmap/ui_level_button.h"
#include "worldmap/ui_region_panel.h"
#include "worldmap/ui_region_stars.h"
#include "worldmap/world_region.h"

class WorldMapTest : public EngineTest {
 protected:
  WorldMapTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }

  SaveGameHandler& handler() { return engine.shared<SaveGameHandler>(); }
  SaveGame& save() { return handler().getSaveGame(); }
  const LevelInfo* level(const std::string& id) { return handler().levelWithId(id); }
  const WorldInfo* region(const std::string& id) { return handler().catalogue().findRegion(id); }
  // Rates levels as won before (no presentation waits for them).
  void won(std::initializer_list<const char*> ids, LevelRating rating = LevelRating::hat3) {
    for (const char* id : ids) save().setLevelRating(level(id), rating, false);
  }
  // Every level of the region won before: the region is completed.
  void wonRegion(const std::string& id) {
    for (const WorldInfo::LevelEntry& entry : region(id)->levels) save().setLevelRating(entry.level, LevelRating::hat3, false);
  }
  // The last win, still to be presented on the map.
  void justWon(const char* id, LevelRating rating) { save().setLevelRating(level(id), rating, true); }

  // The map as the player comes back to it, by default with the contracts these wins fulfilled collected
  // before: no collection holds up what a test looks at unless it asks for one.
  void openMap(bool contractsCollectedBefore = true) {
    ContractsHandler& contracts = ContractsHandler::of(engine);
    for (bool collected = contractsCollectedBefore; collected;) {
      collected = false;
      for (const Contract* contract : contracts.currentContracts(save()))
        if (contract->isContractFulfilled(save()) && !contract->isContractCompleted(save())) {
          contract->markAsCompleted(save());
          collected = true;
        }
    }
    engine.loadSceneNow(scenes::levelSelect);
    frames(1);
  }
  LevelSelectUI& map() { return *scene().findObjectOfType<LevelSelectUI>(); }
  WorldRegion* mapRegion(const std::string& id) { return map().findRegion(region(id)); }
  UILevelButton* button(const std::string& levelId) {
    SceneObject* o = scene().find("Level button " + levelId);
    return o ? o->getComponent<UILevelButton>() : nullptr;
  }
  UIRegionStars& stars() { return *map().regionPanel->stars; }
  // A region's look: grey while its grey copies of the materials reach nowhere.
  static bool isGrey(WorldRegion& region) {
    GreyscaleAnimation* grey = region.greyscaleAnimation.get();
    for (const Ref<Renderer>& r : grey->renderers)
      for (const auto& m : r->sharedMaterials)
        if (m && m->hasFloat(gameShading::greyDistance()) && m->getFloat(gameShading::greyDistance()) < 1) return true;
    return false;
  }
  void tapLevel(const std::string& levelId) {
    std::optional<Vec2> at = levelButtonPoint(scene(), levelId);
    ASSERT_TRUE(at) << "no button for " << levelId;
    tapScreen(engine, *at);
    frames(1);
  }
};

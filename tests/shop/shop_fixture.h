#pragma once
// The shop in a headless run with the game's scenes and content: taps on its interface by screen position, the
// save game, and what its file holds.
#include <filesystem>
#include <vector>

#include "engine/file_system.h"
#include "engine/ui/ui.h"
#include "play/scene_names.h"
#include "progress/save_game_data.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "shop/shop_scene.h"
#include "shop/shop_settings.h"
#include "support/engine_fixture.h"

class ShopTest : public EngineTest {
 protected:
  ShopTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }

  // Opens the shop and lets its cells open.
  void openShop() {
    engine.loadSceneNow(scenes::shop);
    seconds(0.6);
  }
  SaveGameHandler& handler() { return engine.shared<SaveGameHandler>(); }
  SaveGame& saveGame() { return handler().getSaveGame(); }
  ShopScene& shop() { return *scene().findObjectOfType<ShopScene>(); }
  ShopSettings& settings() { return *scene().findObjectOfType<ShopSettings>(); }
  std::string savePath() { return saveGame().path(); }
  bool saveFileExists() { return std::filesystem::exists(savePath()); }
  // What the save file holds now.
  SaveGameData stored() {
    std::vector<uint8_t> bytes;
    bool missing = false;
    std::string error;
    EXPECT_TRUE(FileSystem::real().readFile(savePath(), kMaxSaveFileBytes, bytes, missing, error)) << error;
    return SaveGameData::fromFile(bytes);
  }

  // A tap in the middle of an element, pressed for a frame.
  void tap(Component& element) {
    RectTransform* rect = element.object().getComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    Vec3 centre = rect->worldCenter();
    engine.input().push(TouchEvent{0, TouchPhase::began, {centre.x, centre.y}});
    frames(1);
    engine.input().push(TouchEvent{0, TouchPhase::ended, {centre.x, centre.y}});
    frames(1);
  }
  template <class T>
  void tap(const Ref<T>& element) {
    ASSERT_TRUE(element) << "nothing to tap";
    tap(*element.get());
  }
  void pressBack() {
    engine.input().pushBack();
    frames(1);
  }
  // The text a label shows.
  static std::string textOf(const Ref<Text>& label) { return label ? label->text() : "(no label)"; }
};

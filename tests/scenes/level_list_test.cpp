// The list of levels the game opens on: open and locked levels, entering one by touch, coming back after a win.
#include "engine/ui/ui.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/level_list_scene.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

// Loads the level list scene headless and judges it by its scene objects: cards are found by
// object name, and their buttons tell which levels are open. The constructor registers the scenes
// and connects the run services, so each test only sets up progress, loads the scene and steps
// frames before looking.
class LevelListTest : public EngineTest {
 protected:
  LevelListTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }
  RectTransform* card(const std::string& levelId) {
    SceneObject* o = scene().find("Level " + levelId);
    return o ? o->getComponent<RectTransform>() : nullptr;
  }
  // Gives null when the list holds no object for the level, which is how the first test sees that
  // a level is not listed.
  Button* button(const std::string& levelId) {
    SceneObject* o = scene().find("Level " + levelId);
    return o ? o->getComponent<Button>() : nullptr;
  }
  // Both ends of the touch are queued before a frame runs; the three frames then give the
  // interface time to act on them.
  void tap(Vec2 at) {
    engine.input().push({0, TouchPhase::began, at});
    engine.input().push({0, TouchPhase::ended, at});
    frames(3);
  }
};

TEST_F(LevelListTest, OpensFirstWithOnlyTheFirstLevelPlayable) {
  engine.loadSceneNow(LevelList::sceneName);
  frames(2);
  EXPECT_TRUE(log.contains("Entered level select"));
  ASSERT_NE(button("1-1"), nullptr);
  EXPECT_TRUE(button("1-1")->interactable());
  EXPECT_FALSE(button("1-2")->interactable());
  EXPECT_FALSE(button("1-3")->interactable());
  EXPECT_EQ(button("test-level"), nullptr) << "levels of no region are not listed";
  EXPECT_EQ(button("intro"), nullptr);
}

TEST_F(LevelListTest, ATapOnAnOpenLevelEntersItAndALockedOneDoesNothing) {
  engine.loadSceneNow(LevelList::sceneName);
  frames(30);  // the cover opens
  // The locked card goes first, because a tap on the open one leaves this scene and its cards.
  tap(card("1-2")->screenRect().center());
  seconds(1);
  EXPECT_EQ(scene().name(), LevelList::sceneName);
  tap(card("1-1")->screenRect().center());
  seconds(1);
  EXPECT_EQ(scene().name(), "1-1");
  EXPECT_TRUE(log.contains("Entered level 1-1"));
}

TEST_F(LevelListTest, AWonLevelShowsItsHatsAndOpensTheNext) {
  SaveGame& saveGame = engine.shared<SaveGameHandler>().getSaveGame();
  const LevelInfo* first = engine.shared<SaveGameHandler>().levelWithId(std::string("1-1"));
  ASSERT_NE(first, nullptr);
  // Rated before the scene loads, so the list is built from this progress.
  saveGame.setLevelRating(first, LevelRating::hat2, false);
  engine.loadSceneNow(LevelList::sceneName);
  frames(2);
  EXPECT_TRUE(button("1-2")->interactable());
  EXPECT_FALSE(button("1-3")->interactable());
  Transform* hats = scene().find("Level 1-1")->transform().find("Hats");
  ASSERT_NE(hats, nullptr);
  int earned = 0;
  for (Image* image : hats->object().getComponentsInChildren<Image>())
    if (image->sprite() && image->sprite()->name == "hat1") ++earned;
  EXPECT_EQ(earned, 2) << "two slots, each with one cap";
}

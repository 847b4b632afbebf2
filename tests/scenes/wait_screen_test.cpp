// The start scene: it plays the start clip with the saved orientation applied and the screen kept awake, then
// opens the intro on a first start or the level select (wiping in white) later; a clip that cannot play is
// logged and skipped at once.
#include "engine/video/video_player.h"
#include "play/scene_names.h"
#include "play/world_map_transition.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"

class WaitScreenTest : public EngineTest {
 protected:
  WaitScreenTest() {
    registerGameScenes(engine);
    connectRunServices(engine);
  }
  SaveGame& saveGame() { return engine.shared<SaveGameHandler>().getSaveGame(); }
  const LevelInfo* intro() { return engine.shared<SaveGameHandler>().levelWithId(std::string("intro"), false); }
  // Steps until the scene is no longer "Wait"; the frames that took.
  int framesUntilTheSceneChanges(int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      frames(1);
      if (scene().name() != scenes::wait) return n;
    }
    return -1;
  }
};

TEST_F(WaitScreenTest, IsWhereARunStartsAndAppliesTheSettingsAsTheClipBegins) {
  EXPECT_EQ(startSceneName(), scenes::wait);
  saveGame().orientationLock = true;
  saveGame().fpsSetting = FPSSetting::fps120;
  engine.loadSceneNow(startSceneName());
  frames(1);
  EXPECT_TRUE(log.contains("Playing breaker: video/breaker.ogv"));
  EXPECT_TRUE(engine.device().neverSleep);
  EXPECT_EQ(engine.device().orientationLock, ScreenOrientation::landscape);
  EXPECT_EQ(engine.device().targetFrameRate, 120) << "the window's pace";
  VideoPlayer* player = scene().findObjectOfType<VideoPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(WaitScreenTest, TheClipsEndOpensTheIntroUntilItIsRatedThenTheLevelSelectInWhite) {
  engine.loadSceneNow(scenes::wait);
  int frames = framesUntilTheSceneChanges();
  EXPECT_EQ(scene().name(), scenes::intro);
  EXPECT_NEAR(frames / 60.0, 2.5, 0.05) << "after the clip's length";

  saveGame().setLevelRating(intro(), LevelRating::hat1, false);
  engine.loadSceneNow(scenes::wait);
  framesUntilTheSceneChanges();
  EXPECT_EQ(scene().name(), scenes::levelSelect);
  EXPECT_EQ(engine.shared<WorldMapTransition>().color, Color::white()) << "handed over before the map starts";
  this->frames(1);
  EXPECT_EQ(engine.shared<WorldMapTransition>().color, Color::black()) << "and used up once it has";
}

TEST_F(WaitScreenTest, AClipThatCannotPlayIsLoggedAndTheGameGoesOnAtOnce) {
  engine.loadSceneNow(scenes::wait);
  scene().findObjectOfType<VideoPlayer>()->path = "video/missing.ogv";
  EXPECT_EQ(framesUntilTheSceneChanges(), 1);
  EXPECT_EQ(scene().name(), scenes::intro);
  ASSERT_EQ(log.count("Couldn't play breaker: "), 1);
  for (const LogEntry& e : log.entries())
    if (e.message.rfind("Couldn't play breaker: ", 0) == 0) {
      EXPECT_EQ(e.level, LogLevel::error);
      EXPECT_NE(e.message.find("video/missing.ogv: no such file"), std::string::npos) << e.message;
    }
}

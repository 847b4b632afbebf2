// The shipped replays, played by touches through the real level scenes: one wins the first level with drawn
// routes, one sends two airplanes of the second level into each other, one draws through a pass too narrow to fly.
#include <gtest/gtest.h>

#include <filesystem>

#include "anim/audio_effect.h"
#include "engine/content.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "level/level_music.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "routes/path_selection.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scenes.h"
#include "support/engine_fixture.h"

// Runs recorded touches against the real level scenes and judges the outcome by the log, the save
// game and the objects left in the scene. The constructor clears the data folder, then start()
// loads a replay with its level, and playToTheEnd() or playUntil() steps frames until a given
// moment. A test can therefore stop midway, look at the scene and play on from there. Both loops
// read the unscaled clock, which goes on while a level is paused, so a paused or finished level
// cannot hang them.
class ShippedReplayTest : public EngineTest {
 protected:
  ShippedReplayTest() {
    std::error_code ec;
    std::filesystem::remove_all(engine.device().dataFolder, ec);  // from the authored default save game
    registerGameScenes(engine);
  }

  // Opens the replay's level and plays it until a little after the level has ended (at most five minutes).
  GameplayObjects& play(const std::string& name) {
    start(name);
    return playToTheEnd();
  }

  GameplayObjects& playToTheEnd() {
    while (engine.clock().unscaledTime() < 300 &&
           (!engine.runEndedAt() || engine.clock().unscaledTime() < *engine.runEndedAt() + 2))
      frames(1);
    return *scene().findObjectOfType<GameplayObjects>();
  }

  // `more` joins the replay's events (at times after its last).
  void start(const std::string& name, const std::vector<ReplayEvent>& more = {}) {
    Replay replay = Replay::load(content::path("replays/" + name));
    replay.events.insert(replay.events.end(), more.begin(), more.end());
    EXPECT_TRUE(replay.level.has_value());
    // The level is looked up before the replay is moved into the engine, because the moved-from
    // object may no longer hold its name.
    const LevelInfo* level = findLevel(engine, replay.level.value_or(""));
    EXPECT_NE(level, nullptr);
    engine.setReplay(std::move(replay));
    engine.loadSceneNow(level ? level->sceneName : "");
  }

  void playUntil(double seconds) {
    while (engine.clock().unscaledTime() < seconds) frames(1);
  }
  // Returns void because the body uses ASSERT, which leaves the function with a plain return.
  // `end` must be the entire log message, since it is compared for equality and not searched for
  // as a part.
  void expectTheBackKeyLeavesTheEndAsItIs(const std::string& replay, double backAt, const std::string& end);
};

TEST_F(ShippedReplayTest, DrawnRoutesWinTheFirstLevel) {
  GameplayObjects& objects = play("1-1-win.replay");
  EXPECT_EQ(log.count("Level complete: 1-1, hats: 3"), 1);
  EXPECT_EQ(log.count("Level lost"), 0);
  const LevelInfo* level = findLevel(engine, "1-1");
  SaveGame& save = engine.shared<SaveGameHandler>().getSaveGame();
  // The data folder was emptied before the run, so this rating comes from the level just played
  // and not from an earlier test.
  EXPECT_EQ(level->getRating(save), LevelRating::hat3);
  EXPECT_GE(save.passengersTransported, 20);
  for (const Ref<Airplane>& airplane : objects.airplanes) {
    EXPECT_TRUE(airplane->object().activeSelf()) << "nothing crashed";
    EXPECT_TRUE(airplane->hasBeenPlayerControlled) << "it flew the drawn routes";
  }
}

TEST_F(ShippedReplayTest, TwoAirplanesSentHeadOnCrashBothAndLoseTheLevel) {
  GameplayObjects& objects = play("1-2-crash.replay");
  EXPECT_EQ(log.count("Level lost: 1-2"), 1);
  EXPECT_EQ(log.count("Level complete"), 0);
  // Checked fatally, since the two airplanes are indexed below.
  ASSERT_EQ(objects.airplanes.size(), 2u);
  for (const Ref<Airplane>& airplane : objects.airplanes) EXPECT_FALSE(airplane->object().activeSelf()) << "both crashed";
  // A crashed airplane is switched off but stays in the list with its last position. The tolerance
  // admits distances from 0.5 to 3.5.
  EXPECT_NEAR(math::distance(objects.airplanes[0]->transform().position(), objects.airplanes[1]->transform().position()), 2, 1.5f)
      << "where they met";
}

TEST_F(ShippedReplayTest, ARouteThroughTooNarrowAPassWarnsAndEndsInTheScenery) {
  start("1-3-narrow-pass.replay");
  while (engine.clock().unscaledTime() < 4.0) frames(1);  // the finger is still down, past the pass
  PathSelection* drawing = scene().findObjectOfType<PathSelection>();
  ASSERT_NE(drawing, nullptr);
  // Read while the route is still being drawn; the rest of the same run then shows that the warned
  // route really ends in a crash.
  EXPECT_TRUE(drawing->firstPathWarningIndex.has_value()) << "the route shows the warning colour";

  playToTheEnd();
  EXPECT_EQ(log.count(", into an obstacle"), 1);
  EXPECT_EQ(log.count("Crash: Pelican flew into the scenery"), 1);
  EXPECT_EQ(log.count("Level lost: 1-3"), 1);
}

// The back key pressed at `back`, a moment after the end screen shows: the level stays as it ended.
void ShippedReplayTest::expectTheBackKeyLeavesTheEndAsItIs(const std::string& replay, double backAt,
                                                          const std::string& end) {
  ReplayEvent back;
  back.time = backAt;
  back.kind = ReplayEvent::Kind::back;
  start(replay, {back});
  // Stops just before the key press, when the level has already ended, to note the clock. For a
  // press at 85 s that is 84.9 s, and the run then goes on to 95 s.
  playUntil(backAt - 0.1);
  LevelManager* manager = scene().findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  float clockAtTheEnd = manager->timeLeft;
  playUntil(backAt + 10);

  std::vector<std::string> messages = log.messages();
  auto ended = std::find(messages.begin(), messages.end(), end);
  ASSERT_NE(ended, messages.end());
  // Resuming would log a message of its own, so an empty tail also shows that the key did not
  // resume the level. Comparing whole vectors prints the surplus messages when the test fails.
  EXPECT_EQ(std::vector<std::string>(ended + 1, messages.end()), std::vector<std::string>{})
      << "nothing delivers, flies or lands after the end";
  EXPECT_EQ(manager->timeLeft, clockAtTheEnd) << "the clock stays where the level ended";
  EXPECT_TRUE(manager->paused);
}

TEST_F(ShippedReplayTest, TheBackKeyOnTheWinScreenLeavesTheFinishedLevelAsItIs) {
  expectTheBackKeyLeavesTheEndAsItIs("1-1-win.replay", 85, "Level complete: 1-1, hats: 3");  // shown from 83.6 s
}

TEST_F(ShippedReplayTest, TheBackKeyOnTheCrashPanelLeavesTheLostLevelAsItIs) {
  expectTheBackKeyLeavesTheEndAsItIs("1-2-crash.replay", 10.5, "Level lost: 1-2");  // shown from 10 s
}

TEST_F(ShippedReplayTest, LosingTheFocusPausesTheLevelAndItsClockUntilThePlayerResumes) {
  // The three events split the run: paused from 5 s, focus back at 8 s with the level still
  // paused, resumed by the key at 11 s. The checks at 5.1, 10.9, 12 and 13 s each fall between or
  // after these.
  Replay replay = Replay::parse("# level 1-1\n5 focus lost\n8 focus gained\n11 back\n");
  engine.setReplay(replay);
  engine.loadSceneNow(findLevel(engine, "1-1")->sceneName);
  playUntil(5.1);
  LevelManager* manager = scene().findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(log.contains("Level paused: 1-1"));
  EXPECT_TRUE(manager->paused);
  float pausedAt = manager->timeLeft;
  playUntil(10.9);
  EXPECT_EQ(manager->timeLeft, pausedAt) << "no time passes while the window is away, nor after it is back";
  AudioEffect* music = scene().findObjectOfType<LevelMusic>()->audioPlayer.get();
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volumeMultiplier(), LevelMusic::pausedVolume) << "the music follows the pause";
  EXPECT_FALSE(log.contains("Level resumed"));
  playUntil(12);
  EXPECT_TRUE(log.contains("Level resumed: 1-1")) << "the back key resumes";
  EXPECT_LT(manager->timeLeft, pausedAt);
  // Two seconds after the key press, which leaves the music time to fade back to full volume.
  playUntil(13);
  EXPECT_FLOAT_EQ(music->volumeMultiplier(), 1);
}

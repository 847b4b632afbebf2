// What a player hears in a real level: the shipped replays played through the real level scenes, read back from
// the null audio backend's record. Nothing the level does may go unheard for want of a wired sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/content.h"
#include "engine/ui/ui.h"
#include "level/airplane.h"
#include "level/gameplay_objects.h"
#include "level/level_manager.h"
#include "play/scene_names.h"
#include "progress/airplane_info.h"
#include "progress/level_info.h"
#include "progress/save_game.h"
#include "progress/save_game_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/level_scenes.h"
#include "scenes/run_services.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "support/world_map_touch.h"

// Plays levels with the null audio backend and checks its record of started sounds: which clips,
// how often, in what order, at what pitch and from what position. The fixture starts from an empty
// data folder and connects the run services, then play() runs a replay to a chosen time after the
// end, and played() and firstTime() query the record. The sound switch test builds its own engines
// instead, because it compares two complete runs. The map test uses no replay and taps its way
// between the map and a level.
class LevelSoundsTest : public EngineTest {
 protected:
  LevelSoundsTest() {
    std::error_code ec;
    std::filesystem::remove_all(engine.device().dataFolder, ec);  // from the authored default save game
    registerGameScenes(engine);
    connectRunServices(engine);  // the sounds obey the save game's switches, as in the program
  }

  // Plays the replay's level until `afterEnd` seconds after the level has ended.
  GameplayObjects& play(const std::string& name, double afterEnd) {
    // The level name is read before the replay is moved away. The checks here are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    Replay replay = Replay::load(content::path("replays/" + name));
    const LevelInfo* level = findLevel(engine, replay.level.value_or(""));
    EXPECT_NE(level, nullptr);
    engine.setReplay(std::move(replay));
    engine.loadSceneNow(level ? level->sceneName : "");
    GameplayObjects* objects = scene().findObjectOfType<GameplayObjects>();
    while (engine.clock().unscaledTime() < 300 &&
           (!engine.runEndedAt() || engine.clock().unscaledTime() < *engine.runEndedAt() + afterEnd))
      frames(1);
    return *objects;
  }

  // Copies the matching entries in the order of the record, so front() is the first start of the
  // clip and back() the last.
  std::vector<PlayedSound> played(const std::string& clip) {
    std::vector<PlayedSound> out;
    for (const PlayedSound& p : engine.audio().nullBackend()->played())
      if (p.clip == clip) out.push_back(p);
    return out;
  }
  double firstTime(const std::string& clip) {
    std::vector<PlayedSound> p = played(clip);
    // -1 stands for a clip that was not heard.
    return p.empty() ? -1 : p.front().atTime;
  }
};

TEST_F(LevelSoundsTest, AWonLevelSoundsItsFlightsDeliveriesMusicAndTheWinScreen) {
  // Six seconds after the end leave room for the hats and the whole coin count, which come after
  // the jingle.
  GameplayObjects& objects = play("1-1-win.replay", 6);
  ASSERT_EQ(log.count("Level complete: 1-1"), 1);
  EXPECT_EQ(log.count("Missing sound"), 0);

  for (const char* clip : {"music_level", "engine_light", "takeoff", "snap", "landing", "boarding", "delivery", "coin",
                           "check", "jingle_win", "hat_pop", "coin_count_loop", "coin_count_end"})
    EXPECT_FALSE(played(clip).empty()) << clip << " was never heard";
  EXPECT_TRUE(played("jingle_lose").empty());
  EXPECT_GE(played("delivery").size(), 20u) << "one for every passenger delivered";
  const Airplane& airplane = *objects.airplanes.front();
  ASSERT_NE(airplane.instanceInfo(), nullptr);
  // The revenue of the first airplane is applied to all deliveries: at a revenue of 2, for
  // example, 20 deliveries would need 40 coin sounds.
  EXPECT_EQ(played("coin").size(), played("delivery").size() * airplane.instanceInfo()->revenue)
      << "a coin sound for every coin";

  // Boarding rises seat by seat: pitch = seats taken / capacity + 0.5.
  int capacity = airplane.capacity();
  std::set<int> seatsHeard;
  for (const PlayedSound& b : played("boarding")) {
    // Turns the pitch back into seats. With a capacity of 4, a pitch of 0.75 gives (0.75 - 0.5) *
    // 4 = 1 seat and a pitch of 1.5 gives 4. A result that is not a whole number fails the next
    // check.
    float seats = (b.pitch - 0.5f) * capacity;
    EXPECT_NEAR(seats, std::round(seats), 1e-3) << "pitch " << b.pitch;
    seatsHeard.insert(static_cast<int>(std::lround(seats)));
  }
  // The set drops repeats from later flights, so its size equals the capacity only if the airplane
  // was filled to a different count that many times.
  EXPECT_EQ(seatsHeard.size(), static_cast<size_t>(capacity));

  // The end, in order: the jingle in place of the tune, the three hats at rising pitch, then the coin count.
  std::vector<PlayedSound> hats = played("hat_pop");
  ASSERT_EQ(hats.size(), 3u) << "a three-hat win";
  EXPECT_LT(hats[0].pitch, hats[1].pitch);
  EXPECT_LT(hats[1].pitch, hats[2].pitch);
  double lastDelivery = played("delivery").back().atTime;
  // Equality is allowed, because the last delivery can end the level within the same frame.
  EXPECT_LE(lastDelivery, firstTime("jingle_win"));
  EXPECT_LT(firstTime("jingle_win"), hats[0].atTime);
  EXPECT_LT(hats[2].atTime, firstTime("coin_count_loop"));
  EXPECT_LT(firstTime("coin_count_loop"), firstTime("coin_count_end"));
  EXPECT_EQ(played("music_level").size(), 1u) << "the tune runs through the level without restarting";
}

TEST_F(LevelSoundsTest, ACrashSoundsBothWrecksOneBangAndTheLoseJingle) {
  play("1-2-crash.replay", 2);
  ASSERT_EQ(log.count("Level lost: 1-2"), 1);
  EXPECT_EQ(log.count("Missing sound"), 0);
  // One crash sound for each of the two airplanes, but a single explosion for the collision they
  // share.
  EXPECT_EQ(played("crash").size(), 2u);
  EXPECT_EQ(played("explosion").size(), 1u);
  EXPECT_EQ(played("jingle_lose").size(), 1u);
  EXPECT_TRUE(played("jingle_win").empty());
  // The counts above rule out -1 on either side, so two real times are compared.
  EXPECT_NEAR(firstTime("explosion"), firstTime("jingle_lose"), 0.1);
  EXPECT_FALSE(played("engine_heavy").empty()) << "1-2 flies a heavy airplane too";
}

// What a replay of 1-1 did, frame by frame, and where the game's random sequence ended up.
struct Playthrough {
  // Pairs of frame number and log message, so an event that comes one frame late already makes two
  // stories differ.
  std::vector<std::pair<long long, std::string>> story;
  Random::State random;
  size_t soundsHeard = 0;
};

// Builds a fresh engine for each call, since a test that compares two runs cannot use a fixture's
// single engine. The folder is declared outside the inner block, so the engine is destroyed before
// the folder it uses.
Playthrough playFirstLevel(bool soundsOn) {
  TempFolder folder("skylanes-sound-switch");
  Playthrough out;
  {
    // Declared before the engine, so it captures from the engine's construction on and outlives
    // it.
    LogCapture log;
    EngineOptions options;
    // The same seed for both runs; otherwise their random states could not be compared.
    options.seed = 1;
    options.dataFolder = folder.string();
    Engine engine(options);
    registerGameScenes(engine);
    connectRunServices(engine);
    SaveGame& save = engine.shared<SaveGameHandler>().getSaveGame();
    // Both switches are set before the level loads, so that no sound of the silent run starts
    // ahead of them.
    save.soundsEnabled = soundsOn;
    save.musicEnabled = soundsOn;
    engine.setReplay(Replay::load(content::path("replays/1-1-win.replay")));
    engine.loadSceneNow(findLevel(engine, "1-1")->sceneName);
    while (engine.clock().unscaledTime() < 300 &&
           (!engine.runEndedAt() || engine.clock().unscaledTime() < *engine.runEndedAt() + 6))
      engine.stepFrames(1);
    // Everything is copied out while the engine and the log still exist; both go at the end of
    // this block.
    for (const LogEntry& e : log.entries()) out.story.emplace_back(e.frame, e.message);
    out.random = engine.random().state();
    out.soundsHeard = engine.audio().nullBackend()->played().size();
  }
  return out;
}

TEST(LevelSoundSwitches, SwitchingTheSoundsOffSilencesTheLevelAndChangesNothingElse) {
  Playthrough heard = playFirstLevel(true);
  Playthrough silent = playFirstLevel(false);
  // Shows that the replay does make sounds, without which the silence of the other run would prove
  // nothing.
  EXPECT_GT(heard.soundsHeard, 0u);
  EXPECT_EQ(silent.soundsHeard, 0u);
  EXPECT_EQ(silent.story, heard.story) << "the level played out the same, frame for frame";
  EXPECT_TRUE(silent.random == heard.random) << "sounds draw nothing from the game's random sequence";
}

TEST_F(LevelSoundsTest, TheMapTuneGoesOnAfterALevelAndTheLevelTuneStartsAfresh) {
  // The next level's bubble is open on the map: a tap on its disc starts it.
  auto tapCard = [&](const std::string& levelId) {
    // The ASSERT leaves only this lambda, not the test, so the scene name is checked after each
    // tap.
    std::optional<Vec2> at = levelButtonPoint(scene(), levelId);
    ASSERT_TRUE(at) << "no button for " << levelId;
    tapScreen(engine, *at);
  };
  // Gives the position inside the tune at which each start began, not the time at which it was
  // started.
  auto tuneStarts = [&](const std::string& clip) {
    std::vector<double> out;
    for (const PlayedSound& p : played(clip)) out.push_back(p.startSeconds);
    return out;
  };
  engine.loadSceneNow(scenes::levelSelect);
  seconds(2);
  tapCard("1-1");
  seconds(1);
  ASSERT_EQ(scene().name(), "1-1");
  EXPECT_EQ(played("click").size(), 1u);
  EXPECT_EQ(played("wipe").size(), 1u) << "the map's cover closes with a whoosh";
  ASSERT_EQ(tuneStarts("music_map").size(), 1u);
  ASSERT_EQ(tuneStarts("music_level").size(), 1u);
  EXPECT_EQ(tuneStarts("music_level")[0], 0);

  seconds(4);
  auto* manager = scene().findObjectOfType<LevelManager>();
  ASSERT_NE(manager, nullptr);
  manager->gameUI()->pauseGame();
  seconds(0.5);
  SceneObject* map = scene().find("World map");  // the pause panel's way out
  ASSERT_NE(map, nullptr);
  // Invokes the button's handler directly, without a touch on the screen.
  map->getComponent<Button>()->onClick.invoke();
  seconds(1);
  ASSERT_EQ(scene().name(), "Level select");
  EXPECT_EQ(played("wipe").size(), 2u) << "and the level's cover too";
  ASSERT_EQ(tuneStarts("music_map").size(), 2u);
  // The tune had played for 2 s before the tap and went on for part of the following second while
  // the cover closed, so it resumes a little after 2 s. A restart would give 0.
  EXPECT_GT(tuneStarts("music_map")[1], 2.0) << "the map's tune resumes where it was left";
  EXPECT_LT(tuneStarts("music_map")[1], 3.5);

  seconds(2);
  tapCard("1-1");
  seconds(1);
  ASSERT_EQ(scene().name(), "1-1");
  ASSERT_EQ(tuneStarts("music_level").size(), 2u);
  // The first visit had played the tune for more than four seconds, so 0 here cannot be a leftover
  // position.
  EXPECT_EQ(tuneStarts("music_level")[1], 0) << "a level's tune starts afresh unless a scene stored its place";
  EXPECT_EQ(log.count("Missing sound"), 0);
}

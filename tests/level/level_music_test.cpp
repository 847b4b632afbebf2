// The music of a level: quieter while paused, the jingles at the end, and the tune handed from one level scene to
// the next. Levels are built by the real builder, so every level scene gets its music the way the game makes it.
#include <gtest/gtest.h>

#include "anim/audio_effect.h"
#include "anim/sound_memory.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "level/level_fixture.h"
#include "level/level_music.h"

class LevelMusicTest : public LevelTest {
 protected:
  // A level built with a stand-in interface, one frame run so that its music has started.
  LevelMusic& startLevel() {
    BuiltLevel built = build(twoAirports);
    manager = built.manager.get();
    giveUI(*manager);
    frames(1);
    LevelMusic* music = scene().findObjectOfType<LevelMusic>();
    EXPECT_NE(music, nullptr) << "the builder gives every level its music";
    return *music;
  }
  static AudioEffect& player(LevelMusic& music) { return *music.audioPlayer; }
  static AudioSource& source(LevelMusic& music) { return *player(music).object().getComponent<AudioSource>(); }
  static std::string clipOf(LevelMusic& music) {
    AudioSource& s = source(music);
    return s.isPlaying() && s.clip() ? s.clip()->name() : "silence";
  }
  NullAudioBackend& backend() { return *engine.audio().nullBackend(); }

  LevelManager* manager = nullptr;
};

TEST_F(LevelMusicTest, PausingTurnsTheTuneDownResumingBringsItBackAndLeavingFadesItOut) {
  LevelMusic& music = startLevel();
  ASSERT_EQ(clipOf(music), "music_level");
  float full = music.musicClip->getVolume();
  EXPECT_FLOAT_EQ(source(music).volume(), full);

  manager->uiSetPaused(true);
  frames(12);  // part way through the 0.7 s fade
  EXPECT_LT(player(music).volumeMultiplier(), 0.95f);
  EXPECT_GT(player(music).volumeMultiplier(), LevelMusic::pausedVolume + 0.05f);
  seconds(1);
  EXPECT_FLOAT_EQ(player(music).volumeMultiplier(), LevelMusic::pausedVolume);
  EXPECT_FLOAT_EQ(source(music).volume(), full * LevelMusic::pausedVolume);
  EXPECT_EQ(clipOf(music), "music_level") << "quieter, not stopped";

  manager->uiSetPaused(false);
  seconds(1);
  EXPECT_FLOAT_EQ(source(music).volume(), full);

  manager->uiOnExit();
  seconds(1);
  EXPECT_FLOAT_EQ(source(music).volume(), 0);
  EXPECT_EQ(clipOf(music), "music_level") << "a fade-out leaves the tune running silently until the scene goes";
}

TEST_F(LevelMusicTest, TheEndOfALevelPlaysItsJingleAtFullVolume) {
  struct Case {
    const char* name;
    void (*end)(LevelManager&);
    const char* jingle;
  };
  for (Case c : {Case{"win", [](LevelManager& m) { m.winLevel(); }, "jingle_win"},
                 Case{"crash", [](LevelManager& m) { m.startGameOverRoutine(); }, "jingle_lose"}}) {
    SCOPED_TRACE(c.name);
    engine.registerScene("Blank", [](Scene&) {});
    engine.loadSceneNow("Blank");  // a fresh level for each case
    LevelMusic& music = startLevel();
    manager->uiSetPaused(true);  // the player had paused a moment before: the jingle is not heard at the paused volume
    seconds(0.3);
    manager->uiSetPaused(false);
    c.end(*manager);
    EXPECT_EQ(clipOf(music), c.jingle);
    EXPECT_EQ(backend().played().back().clip, c.jingle);
    seconds(1.5);  // the level has paused itself for the end: over, so nothing turns down
    EXPECT_TRUE(manager->gameIsOver());
    EXPECT_FLOAT_EQ(player(music).volumeMultiplier(), 1);
    EXPECT_FLOAT_EQ(source(music).volume(), player(music).sound->getVolume());
  }
}

TEST_F(LevelMusicTest, AScriptedLevelKeepsTheTuneThroughTheEnd) {
  LevelMusic& music = startLevel();
  music.continueLevelMusicAfterGame = true;
  manager->startGameOverRoutine();
  seconds(1.5);
  EXPECT_EQ(clipOf(music), "music_level");
  music.playWin();  // when the script's own ending is done
  EXPECT_EQ(clipOf(music), "jingle_win");
}

TEST_F(LevelMusicTest, ALevelStartsItsTuneFromTheStoredPositionOnlyWhenOneWasStored) {
  for (const char* name : {"Level A", "Level B"})
    engine.registerScene(name, [this](Scene& s) {
      LevelScene description = LevelScene::parse(twoAirports, "scenes/test.json", colors());
      BuiltLevel built = buildLevel(s, description, &level);
      for (auto& [id, airplane] : built.airplanes) airplane->overrideInstance = airplaneModelTemplate(model, built.art);
    });
  auto music = [&] { return scene().findObjectOfType<LevelMusic>(); };
  auto tuneStart = [&] {
    for (auto it = backend().played().rbegin(); it != backend().played().rend(); ++it)
      if (it->clip == "music_level") return it->startSeconds;
    return -1.0;
  };

  engine.loadSceneNow("Level A");
  frames(1);
  EXPECT_NEAR(tuneStart(), 0, 1e-6);
  seconds(5);
  engine.loadScene("Level B");  // a plain retry starts the tune again
  frames(2);
  EXPECT_NEAR(tuneStart(), 0, 1e-6);

  // A scripted scene stores the position before it reloads itself; the next start picks the tune up there, once.
  seconds(3);
  float leftAt = music()->musicPosition();
  EXPECT_NEAR(leftAt, 3, 0.05);
  music()->storeMusicPosition();
  engine.loadScene("Level A");
  frames(2);
  EXPECT_NEAR(tuneStart(), leftAt, 1e-3);
  EXPECT_FLOAT_EQ(SoundMemory::of(engine).savedMusicPosition, 0) << "read once";

  // After a win the jingle plays in the tune's place, and the tune's position is still the one to store.
  seconds(3);
  float stoppedAt = music()->musicPosition();
  music()->levelManager->winLevel();
  seconds(2);
  EXPECT_NEAR(music()->musicPosition(), stoppedAt, 1e-3);
  EXPECT_EQ(log.count("Missing sound"), 0);
}

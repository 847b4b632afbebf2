// Music across scenes and fades: a remembered position resumes after a scene change, and fades reach their target.
#include <gtest/gtest.h>

#include "anim/audio_effect.h"
#include "anim/audio_effect_fade.h"
#include "anim/sound_memory.h"
#include "anim/sound_test_support.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"

class MusicTest : public EngineTest {
 protected:
  // Scenes "Map" and "Shop" each start a remembered music player of the same run-wide sound.
  MusicTest() : music(makeSound("theme", 40, SoundEffect::Type::music)) {
    music->looping = true;
    for (const char* name : {"Map", "Shop"})
      engine.registerScene(name, [this](Scene& scene) { addMusicPlayer(scene); });
  }

  AudioEffect& addMusicPlayer(Scene& scene) {
    SceneObject& o = scene.createObject("music");
    o.setActive(false);
    o.addComponent<AudioSource>();
    AudioEffect& e = o.addComponent<AudioEffect>();
    e.sound = music;
    e.playOnStart = true;
    e.rememberPosition = true;
    o.addComponent<AudioEffectFade>().duration = 0.5f;
    o.setActive(true);
    return e;
  }
  AudioEffect& scenePlayer() { return *scene().findObjectOfType<AudioEffect>(); }
  NullAudioBackend& backend() { return *engine.audio().nullBackend(); }

  std::shared_ptr<SoundEffect> music;
};

TEST_F(MusicTest, ARememberedPositionResumesInTheNextScene) {
  engine.loadSceneNow("Map");
  frames(1);
  ASSERT_TRUE(scenePlayer().isPlaying());
  seconds(3);
  float leftAt = scenePlayer().currentSeek();
  EXPECT_NEAR(leftAt, 3, 0.02);

  engine.loadScene("Shop");
  frames(1);  // the old scene goes at the end of this frame; the new one starts its music in the next
  EXPECT_NEAR(SoundMemory::of(engine).storedPosition(*music), leftAt + 1 / 60.0, 1e-3);
  frames(1);
  EXPECT_TRUE(scenePlayer().isPlaying());
  EXPECT_NEAR(backend().played().back().startSeconds, leftAt + 1 / 60.0, 1e-3);
  seconds(1);
  EXPECT_NEAR(scenePlayer().currentSeek(), leftAt + 1, 0.05);
  EXPECT_EQ(SoundMemory::of(engine).audioPositions().size(), 1u) << "one entry per sound, replaced";
}

TEST_F(MusicTest, StopStoresThePositionAndASilencedPlayerDoesNotOverwriteIt) {
  engine.loadSceneNow("Map");
  frames(1);
  seconds(2);
  scenePlayer().stop();
  float stored = SoundMemory::of(engine).storedPosition(*music);
  EXPECT_NEAR(stored, 2, 0.02);
  frames(2);  // the stopped player falls asleep (and is disabled) without storing its rewound 0

  // With music switched off the next scene's player stays silent; leaving that scene keeps what was stored.
  SwitchableSettings settings;
  settings.music = false;
  music->saveGameHandler = &settings;
  engine.loadScene("Shop");
  frames(3);
  EXPECT_FALSE(scenePlayer().isPlaying());
  engine.loadScene("Map");
  frames(1);
  EXPECT_FLOAT_EQ(SoundMemory::of(engine).storedPosition(*music), stored);
  settings.music = true;
  scenePlayer().play();
  EXPECT_NEAR(scenePlayer().currentSeek(), stored, 1e-3);
}

TEST_F(MusicTest, ASeekBeforeTheFirstPlayStartsThereAndOneWhilePlayingOnlyJumps) {
  // A level scene hands its player the music, seeks to the saved position, then plays.
  SceneObject& o = createObject("level music");
  o.addComponent<AudioSource>();
  AudioEffect& player = o.addComponent<AudioEffect>();
  player.sound = music;
  player.seekTo(12.5f);
  player.play();
  EXPECT_NEAR(player.currentSeek(), 12.5, 1e-3);
  EXPECT_NEAR(backend().played().back().startSeconds, 12.5, 1e-3);

  player.seekTo(4);  // while playing: a jump now, not a start point for later plays
  EXPECT_NEAR(player.currentSeek(), 4, 1e-3);
  player.stop();
  player.play();
  EXPECT_FLOAT_EQ(player.currentSeek(), 0);
}

TEST_F(MusicTest, FadesReachTheirTargetAndAFadeToSilenceKeepsPlaying) {
  engine.loadSceneNow("Map");
  frames(1);
  AudioEffect& player = scenePlayer();
  AudioSource& source = *player.object().getComponent<AudioSource>();
  AudioEffectFade* fade = player.fadeEffect();
  ASSERT_NE(fade, nullptr);

  fade->fadeOut();
  frames(15);  // halfway through the 0.5 s fade: between the ends
  EXPECT_GT(player.volumeMultiplier(), 0.05f);
  EXPECT_LT(player.volumeMultiplier(), 0.95f);
  frames(20);
  EXPECT_FLOAT_EQ(player.volumeMultiplier(), 0);
  EXPECT_FLOAT_EQ(source.volume(), 0);
  EXPECT_TRUE(player.isPlaying()) << "a fade to 0 does not stop the music";

  fade->fadeIn(1.0f);
  EXPECT_FLOAT_EQ(fade->duration, 1.0f);
  frames(70);
  EXPECT_FLOAT_EQ(player.volumeMultiplier(), 1);
  EXPECT_FLOAT_EQ(source.volume(), music->getVolume());

  fade->fadeTo(0.3f);  // the paused level's quieter music
  frames(70);
  EXPECT_FLOAT_EQ(player.volumeMultiplier(), 0.3f);
  EXPECT_FLOAT_EQ(source.volume(), 0.3f * music->getVolume());
  fade->fadeVolumen(0.8f, 0.2f);
  EXPECT_FLOAT_EQ(player.volumeMultiplier(), 0.8f) << "the start value applies at once";
  frames(70);
  EXPECT_FLOAT_EQ(player.volumeMultiplier(), 0.2f);
}

TEST_F(MusicTest, AFadeFollowsItsProgressLinearly) {
  engine.loadSceneNow("Map");
  frames(1);
  AudioEffect& player = scenePlayer();
  AudioEffectFade& fade = *player.fadeEffect();
  fade.curve = AnimationCurve::linear();
  fade.fadeVolumen(1, 0);
  double start = engine.clock().time();
  frames(12);  // 0.2 s of 0.5 s
  float progress = static_cast<float>((engine.clock().time() - start) / 0.5);
  EXPECT_NEAR(player.volumeMultiplier(), 1 - progress, 1e-4);
}

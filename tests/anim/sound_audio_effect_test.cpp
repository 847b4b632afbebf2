// AudioEffect in a headless engine: what it plays and how loud, delays, time-scale pitch, animations that start
// it, and the clean-up once it has finished.
#include "anim/audio_effect.h"

#include <gtest/gtest.h>

#include "anim/animation_probe.h"
#include "anim/audio_effect_fade.h"
#include "anim/sound_test_support.h"
#include "engine/audio/audio.h"
#include "support/engine_fixture.h"

// Runs players in a headless engine whose null audio backend records each started clip with its
// volume, pitch and loop flag. player() builds the object under test, frames() advances the
// engine, and the tests then compare the backend's record with the AudioSource on the same object.
// Fields read by the start-up hooks belong in the author callback, because the object is already
// active when player() returns. Frame counts assume 60 frames a second, so a 0.5 s delay is 30
// frames.
class AudioEffectTest : public EngineTest {
 protected:
  // A player built asleep, like a template, so its fields are set before its hooks run.
  AudioEffect& player(std::shared_ptr<SoundEffect> sound, const std::function<void(AudioEffect&)>& author = {},
                      const char* name = "player") {
    SceneObject& o = createObject(name);
    o.setActive(false);
    o.addComponent<AudioSource>();
    AudioEffect& e = o.addComponent<AudioEffect>();
    e.sound = std::move(sound);
    if (author) author(e);
    o.setActive(true);
    return e;
  }
  NullAudioBackend& backend() { return *engine.audio().nullBackend(); }
  AudioSource& sourceOf(AudioEffect& e) { return *e.object().getComponent<AudioSource>(); }
};

// The expected volume is the class factor times the multiplier: an effect at 0.5 gives 0.2 * 0.5 =
// 0.1, while music and ambience have a factor of 1.
TEST_F(AudioEffectTest, PlaysTheSoundsClipAtItsClassVolumeTimesTheMultiplier) {
  struct Case {
    SoundEffect::Type type;
    float multiplier;
    float volume;
  };
  for (Case c : {Case{SoundEffect::Type::effect, 1, 0.2f}, Case{SoundEffect::Type::music, 1, 1},
                 Case{SoundEffect::Type::effect, 0.5f, 0.1f}, Case{SoundEffect::Type::ambience, 0.25f, 0.25f}}) {
    auto sound = makeSound("hum", 1, c.type);
    sound->looping = true;
    AudioEffect& e = player(sound, [&](AudioEffect& a) { a.initialVolumeMultiplier = c.multiplier; });
    frames(1);  // the first frame runs onStart, which applies the initial multiplier
    // Players from earlier passes live in the same engine, so the record is emptied to make the
    // size check count this play alone.
    backend().clearPlayed();
    e.play();
    ASSERT_EQ(backend().played().size(), 1u);
    EXPECT_EQ(backend().played()[0].clip, "hum");
    EXPECT_FLOAT_EQ(backend().played()[0].volume, c.volume);
    EXPECT_TRUE(backend().played()[0].loop);
    EXPECT_TRUE(e.isPlaying());
    e.setVolumeMultiplier(0.5f);  // heard at once
    // Dividing by the initial multiplier recovers the class volume. For ambience that is 0.25 /
    // 0.25 = 1, so the new multiplier must give 0.5; it replaces the old one and is not multiplied
    // onto it.
    EXPECT_FLOAT_EQ(sourceOf(e).volume(), c.volume / c.multiplier * 0.5f);
  }
}

TEST_F(AudioEffectTest, TheSettingsKeepEffectsOrMusicSilent) {
  SwitchableSettings settings;
  auto effect = makeSound("coin", 0.2);
  auto music = makeSound("tune", 5, SoundEffect::Type::music);
  // Both sounds point at one settings object, so flipping a flag below affects the next play() of
  // either player without rebuilding anything.
  effect->saveGameHandler = music->saveGameHandler = &settings;
  AudioEffect& effectPlayer = player(effect);
  AudioEffect& musicPlayer = player(music);

  settings.sounds = false;
  effectPlayer.play();
  musicPlayer.play();
  EXPECT_EQ(backend().playedClipNames(), (std::vector<std::string>{"tune"}));
  EXPECT_FALSE(effectPlayer.isPlaying());

  backend().clearPlayed();
  // The tune lasts 5 s and would still be running from the first round, which would make the final
  // isPlaying() check fail even though the second play was refused.
  musicPlayer.stop();
  settings.sounds = true;
  settings.music = false;
  effectPlayer.play();
  musicPlayer.play();
  EXPECT_EQ(backend().playedClipNames(), (std::vector<std::string>{"coin"}));
  EXPECT_FALSE(musicPlayer.isPlaying());
}

TEST_F(AudioEffectTest, PitchIsTheOverrideOrTheSoundsRandomPitch) {
  auto sound = makeSound("blip", 0.2);
  sound->randomizePitch = 0.2f;
  AudioEffect& e = player(sound);
  for (int i = 0; i < 50; ++i) {
    e.play();
    float pitch = sourceOf(e).pitch();
    ASSERT_GE(pitch, 0.8f);
    ASSERT_LE(pitch, 1.2f);
  }
  // 1.6 lies outside the random range of 0.8 to 1.2, so the recorded pitch can only have come from
  // the override.
  e.overridePitch = 1.6f;  // boarding plays one clip higher for every seat
  e.play();
  EXPECT_FLOAT_EQ(backend().played().back().pitch, 1.6f);
}

TEST_F(AudioEffectTest, PitchFollowsTheTimeScaleWhilePlaying) {
  auto sound = makeSound("engine", 2);
  sound->looping = true;
  AudioEffect& e = player(sound, [](AudioEffect& a) { a.scaleWithTimeScale = true; });
  e.play();
  // The scale changes after play(), so the player has to adjust the pitch of a clip that is
  // already running, not just choose it at the start.
  engine.clock().setTimeScale(0.1f);
  frames(1);
  EXPECT_FLOAT_EQ(sourceOf(e).pitch(), 0.1f);
  // Read after the frame that lowered the pitch, so none of the measured stretch ran at full
  // speed.
  double before = sourceOf(e).time();
  frames(60);  // one real second at pitch 0.1 moves a tenth of a second through the clip
  EXPECT_NEAR(sourceOf(e).time() - before, 0.1, 1e-3);
  engine.clock().setTimeScale(1);
  frames(1);
  EXPECT_FLOAT_EQ(sourceOf(e).pitch(), 1);
}

TEST_F(AudioEffectTest, PlayDoesNothingOnAnInactiveObjectOrWithoutASound) {
  AudioEffect& e = player(makeSound("coin", 0.2));
  // The sound and the source are both present here, so the inactive object is the sole reason for
  // silence. The second player covers the opposite case, active but with no sound.
  e.object().setActive(false);
  e.play();
  AudioEffect& silent = player(nullptr);
  silent.play();
  EXPECT_TRUE(backend().played().empty());
}

TEST_F(AudioEffectTest, AFinishedOneShotDestroysItselfButNotWhileItsDelayIsPending) {
  // The clip length of 0.24 s falls between 14 frames (0.233 s) and 15 frames (0.25 s), so
  // rounding in the clock cannot move the frame on which it ends.
  AudioEffect& e = player(makeSound("pop", 0.24), [](AudioEffect& a) {
    a.initialDelay = 0.5f;
    a.destroyOnCompletion = true;
  });
  // The Ref turns false when the object is destroyed. The plain reference e must not be used after
  // that point, so the last checks go through the Ref.
  Ref<SceneObject> object(e.object());
  e.play();
  EXPECT_EQ(e.delayRoutines(), 1);
  frames(29);  // 0.483 s: still waiting
  EXPECT_TRUE(object);
  EXPECT_TRUE(backend().played().empty());
  frames(1);  // the delay is over: it plays
  ASSERT_EQ(backend().playedClipNames(), (std::vector<std::string>{"pop"}));
  EXPECT_EQ(e.delayRoutines(), 0);
  frames(14);  // 0.233 s of a 0.24 s clip
  EXPECT_TRUE(object) << "destroyed before its clip ended";
  frames(1);
  EXPECT_FALSE(object) << "not destroyed at the first frame after its clip ended";
}

TEST_F(AudioEffectTest, TheDelayFollowsScaledTime) {
  AudioEffect& e = player(makeSound("pop", 0.25), [](AudioEffect& a) { a.initialDelay = 0.5f; });
  // At half speed the 0.5 s delay takes one real second: 59 frames give about 0.492 s of scaled
  // time, and the 60th completes it.
  engine.clock().setTimeScale(0.5f);
  e.play();
  frames(59);
  EXPECT_TRUE(backend().played().empty());
  frames(1);
  EXPECT_EQ(backend().played().size(), 1u);
}

TEST_F(AudioEffectTest, OnceNothingPlaysItDisablesOrDeactivatesItselfAndPlayWakesItAgain) {
  // 0.09 s lies between 5 frames (0.083 s) and 6 frames (0.1 s), so the object must still be
  // active after five and inactive after six.
  AudioEffect& disabling = player(makeSound("tick", 0.09), [](AudioEffect& a) { a.disableOnCompletion = true; });
  AudioEffect& idle = player(makeSound("tick", 0.09));
  disabling.play();
  frames(5);
  EXPECT_TRUE(disabling.object().activeSelf());
  frames(1);
  EXPECT_FALSE(disabling.object().activeSelf());
  // Without a completion flag only the component is disabled. The object stays active, which is
  // why play() can wake the player by enabling it again.
  EXPECT_FALSE(idle.enabled()) << "an idle player sleeps";
  idle.play();
  EXPECT_TRUE(idle.enabled());
  EXPECT_TRUE(idle.isPlaying());
}

TEST_F(AudioEffectTest, ADelayedPlayStoppedByDeactivationNoLongerCountsAsPending) {
  AudioEffect& e = player(makeSound("pop", 0.1), [](AudioEffect& a) {
    a.initialDelay = 1;
    a.destroyOnCompletion = true;
  });
  Ref<SceneObject> object(e.object());
  e.play();
  frames(10);
  e.object().setActive(false);  // stops the waiting routine
  // The count must drop here. If it stayed at 1, the player would look as if it were still waiting
  // and would never reach its completion step.
  EXPECT_EQ(e.delayRoutines(), 0);
  e.object().setActive(true);
  frames(2);
  EXPECT_FALSE(object) << "a player whose delayed play was cancelled must still clean itself up";
  EXPECT_TRUE(backend().played().empty());
}

TEST_F(AudioEffectTest, SetPlayingStartsOnlyWhenSilentAndStopsOnlyWhenPlaying) {
  auto sound = makeSound("loop", 1);
  sound->looping = true;
  AudioEffect& e = player(sound);
  e.setPlaying(true);
  // Half a second into a 1 s loop, a restart would put the seek back at 0, so the 0.5 checked
  // below tells "left alone" apart from "started again".
  frames(30);
  e.setPlaying(true);  // already playing: no restart
  EXPECT_EQ(backend().played().size(), 1u);
  EXPECT_NEAR(e.currentSeek(), 0.5, 1e-4);
  e.setPlaying(false);
  EXPECT_FALSE(e.isPlaying());
}

TEST_F(AudioEffectTest, AnimationsStartItForwardsOrBackwardsAsAuthored) {
  Events events;
  SceneObject& animated = createObject("animated");
  auto& forward = animated.addComponent<ProbeAnimation>(events);
  auto& other = createObject("other").addComponent<ProbeAnimation>(events);
  AudioEffect& e = player(makeSound("whoosh", 0.2), [&](AudioEffect& a) {
    // The two flags in each entry ask for forward and backward runs, in that order. Each animation
    // asks for one direction, so the four begins below must give two plays.
    a.playOnAnimations = {{Ref<AnimationBehaviour>(forward), true, false},
                          {Ref<AnimationBehaviour>(other), false, true}};
  });
  // Lets onStart run before any animation begins.
  frames(1);
  forward.beginAnimation();
  forward.beginAnimationBack();  // not asked for
  other.beginAnimation();        // not asked for
  other.beginAnimationBack();
  EXPECT_EQ(backend().played().size(), 2u);
  EXPECT_FALSE(log.contains("playOnAnimation should be replaced"));
  EXPECT_TRUE(e.isPlaying());
  frames(30);  // the runs end while the event list they write to still lives
}

TEST_F(AudioEffectTest, TheOlderPlayOnAnimationListensToTheAnimationBesideIt) {
  Events events;
  SceneObject& o = createObject("animated player");
  o.setActive(false);
  // The animation shares the player's object and is added before activation, because
  // playOnAnimation names no animation and relies on the one beside it.
  auto& animation = o.addComponent<ProbeAnimation>(events);
  o.addComponent<AudioSource>();
  AudioEffect& e = o.addComponent<AudioEffect>();
  e.sound = makeSound("swish", 0.2);
  e.playOnAnimation = true;
  e.playOnAnimations = {{Ref<AnimationBehaviour>(animation), true, false}};  // the same animation named again
  o.setActive(true);
  frames(1);
  EXPECT_TRUE(log.contains("playOnAnimation should be replaced with playOnAnimations"));
  animation.beginAnimation();
  // Heard once as a listener, so one begin plays twice (once for each authored way), not four times.
  EXPECT_EQ(backend().played().size(), 2u);
  // The entry asks for forward runs only and the older flag also ignores backward ones, so the
  // count stays at 2.
  animation.beginAnimationBack();
  EXPECT_EQ(backend().played().size(), 2u);
  frames(30);  // the run ends while the event list it writes to still lives
}

TEST_F(AudioEffectTest, DetachedSoundsOutliveTheirOwner) {
  SceneObject& airplane = createObject("airplane");
  // As a child of the airplane, the speaker would be destroyed along with it. Detaching therefore
  // has to come before destroy().
  SceneObject& speaker = createObject("speaker", &airplane.transform());
  speaker.addComponent<AudioSource>();
  AudioEffect& e = speaker.addComponent<AudioEffect>();
  e.sound = makeSound("crash", 0.3);
  Ref<SceneObject> speakerRef(speaker);
  e.play();
  e.detachFromOwner();
  airplane.destroy();
  frames(1);
  ASSERT_TRUE(speakerRef);
  EXPECT_EQ(speaker.transform().parent(), nullptr);
  EXPECT_TRUE(e.isPlaying());
  // With the frame above this makes 19 frames, or 0.317 s, just past the 0.3 s clip.
  // destroyOnCompletion was not set here, so the removal follows from detaching.
  frames(18);
  EXPECT_FALSE(speakerRef) << "a detached sound removes itself once it has finished";
}

TEST_F(AudioEffectTest, InstanceMakesOneSharedCopyThatPlaysEvenFromAnInactiveTemplate) {
  AudioEffect& templ =
      player(makeSound("click", 0.05), [](AudioEffect& a) { a.overridePitch = 1.2f; }, "button player");
  // play() on the template itself would now be ignored, so the sound recorded below must come from
  // the copy, which has to be active in its own right.
  templ.object().setActive(false);
  AudioEffect& copy = templ.instance();
  EXPECT_EQ(&templ.instance(), &copy);
  EXPECT_NE(&copy.object(), &templ.object());
  // The pointers are compared: template and copy share one SoundEffect, so a change to the sound
  // reaches both.
  EXPECT_EQ(copy.sound, templ.sound);
  copy.play();
  ASSERT_EQ(backend().played().size(), 1u);
  EXPECT_FLOAT_EQ(backend().played()[0].pitch, 1.2f);
  EXPECT_EQ(backend().played()[0].objectName, "button player");
}

TEST_F(AudioEffectTest, RandomizeSeekTimeJumpsSomewhereInsideTheClip) {
  auto sound = makeSound("engine", 2);
  sound->looping = true;
  AudioEffect& e = player(sound);
  e.play();
  std::set<int> tenths;
  for (int i = 0; i < 40; ++i) {
    e.randomizeSeekTime();
    ASSERT_GE(e.currentSeek(), 0);
    ASSERT_LT(e.currentSeek(), 2);
    // Sorts the positions into steps of 0.1 s, so 1.234 s counts as 12. The 2 s clip has 20 such
    // steps.
    tenths.insert(static_cast<int>(e.currentSeek() * 10));
  }
  // Seeks confined to one half of the clip could fill at most 10 steps, so more than 10 proves
  // that both halves are reached.
  EXPECT_GT(tenths.size(), 10u);
}

TEST_F(AudioEffectTest, AMissingFaderIsLoggedWithTheObjectsName) {
  // The empty callback is skipped by player(), and no AudioEffectFade is added, so fadeEffect()
  // has nothing to find. It reports that with null and a log line, and callers must check the
  // result.
  AudioEffect& e = player(makeSound("tune", 1), {}, "radio");
  EXPECT_EQ(e.fadeEffect(), nullptr);
  EXPECT_TRUE(log.contains("Audio `radio` doesn't have a fade effect attached"));
}

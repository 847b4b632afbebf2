// A sound left unwired is silent, as the settings may make any sound, but never quietly: the log names it.
#include <gtest/gtest.h>

#include <functional>

#include "anim/audio_effect.h"
#include "anim/sound_effect_library.h"
#include "anim/sound_test_support.h"
#include "engine/audio/audio.h"
#include "level/level_effects.h"
#include "support/engine_fixture.h"

class MissingSoundTest : public EngineTest {
 protected:
  // The log quotes the object's name, so the name given here must match the one in the expected
  // message.
  AudioEffect& player(const std::string& name) {
    SceneObject& o = createObject(name);
    o.addComponent<AudioSource>();
    return o.addComponent<AudioEffect>();
  }
};

TEST_F(MissingSoundTest, EachWayASoundGoesMissingIsLoggedAndPlaysNothing) {
  struct Case {
    const char* fault;
    std::function<void()> act;
    const char* logged;
  };
  Case cases[] = {
      {"a recipe names a sound there is none of",
       [&] { EXPECT_EQ(SoundEffectLibrary::of(engine).named("fanfare"), nullptr); },
       "Missing sound \"fanfare\": no sound effect of that id in sound_effects/"},
      {"a player without a sound is played", [&] { player("Horn").play(); },
       "Missing sound: `Horn` was asked to play and has no sound"},
      {"a level object hands its player no sound",
       [&] {
         AudioEffect& p = player("Sounds");
         p.sound = makeSound("landing", 1);
         // This player already holds a sound, so the null handed over has to replace it; otherwise
         // `landing` would be heard in place of the missing one.
         LevelEffects::play(Ref<AudioEffect>(p), nullptr);
         EXPECT_FALSE(p.isPlaying());
       },
       "Missing sound: `Sounds` was asked to play and has no sound"},
  };
  for (const Case& c : cases) {
    // Clearing before each case makes a count of 1 mean that this act logged its message, and did
    // so once.
    log.clear();
    c.act();
    EXPECT_EQ(log.count(c.logged), 1) << c.fault;
  }
  // The null backend's list covers all the cases above, so this check has to come before the sound
  // that really plays below.
  EXPECT_TRUE(engine.audio().nullBackend()->played().empty());

  log.clear();
  // The counterpart: an id that exists and a player with a sound log nothing, which rules out a
  // report made on each play.
  EXPECT_NE(SoundEffectLibrary::of(engine).named("click"), nullptr);
  AudioEffect& quiet = player("Quiet");
  quiet.sound = makeSound("blip", 0.1);
  quiet.play();
  EXPECT_EQ(log.count("Missing sound"), 0) << "a sound that is there is not reported";
}

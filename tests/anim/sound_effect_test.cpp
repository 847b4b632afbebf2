// SoundEffect: volume classes, the settings, clip choice by mode, pitch variation, and reading it from content.
#include "anim/sound_effect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "anim/sound_effect_library.h"
#include "anim/sound_test_support.h"
#include "engine/audio/audio.h"
#include "engine/content.h"
#include "engine/random.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using Type = SoundEffect::Type;
using Mode = SoundEffect::Mode;

// getVolume() scales playbackVolume by 0.2 for effects and by 1 for the other types. An authored
// 2.5 gives 2.5 * 0.2 = 0.5, so values above 1 are allowed and are a way to make an effect louder.
TEST(SoundEffect, EffectsPlayAtAFifthOfTheirVolumeMusicAndAmbienceAtFull) {
  struct Case {
    Type type;
    float playbackVolume;
    float volume;
  };
  for (Case c : {Case{Type::effect, 1, 0.2f}, Case{Type::effect, 2.5f, 0.5f}, Case{Type::music, 1, 1},
                 Case{Type::music, 0.45f, 0.45f}, Case{Type::ambience, 0.7f, 0.7f}}) {
    SoundEffect sound;
    sound.type = c.type;
    sound.playbackVolume = c.playbackVolume;
    EXPECT_FLOAT_EQ(sound.getVolume(), c.volume) << static_cast<int>(c.type) << " at " << c.playbackVolume;
  }
}

TEST(SoundEffect, TheSettingsSilenceEffectsAndAmbienceWithSoundsAndMusicWithMusic) {
  struct Case {
    bool sounds, music;
    bool effectPlays, ambiencePlays, musicPlays;
  };
  SwitchableSettings settings;
  // All four combinations of the two switches are covered. Ambience follows the sounds switch
  // although its volume is treated like music, so the two groupings differ and must not be merged.
  for (Case c : {Case{true, true, true, true, true}, Case{false, true, false, false, true},
                 Case{true, false, true, true, false}, Case{false, false, false, false, false}}) {
    settings.sounds = c.sounds;
    settings.music = c.music;
    // The effect is left at its default type, so this also fixes that a new SoundEffect is an
    // effect.
    SoundEffect effect, ambience, music;
    ambience.type = Type::ambience;
    music.type = Type::music;
    for (SoundEffect* s : {&effect, &ambience, &music}) s->saveGameHandler = &settings;
    SCOPED_TRACE(testing::Message() << "sounds " << c.sounds << ", music " << c.music);
    EXPECT_EQ(effect.shouldPlay(), c.effectPlays);
    EXPECT_EQ(ambience.shouldPlay(), c.ambiencePlays);
    EXPECT_EQ(music.shouldPlay(), c.musicPlays);
  }
  SoundEffect unbound;  // without settings a sound always plays
  unbound.type = Type::music;
  EXPECT_TRUE(unbound.shouldPlay());
}

TEST(SoundEffect, AnUnknownTypeOrModeIsAnError) {
  SoundEffect sound;
  sound.type = static_cast<Type>(7);
  SwitchableSettings settings;
  // Settings must be attached for this check: a sound without them always plays, whatever its
  // type, and so would not have to raise the error.
  sound.saveGameHandler = &settings;
  EXPECT_THROW(sound.getVolume(), std::logic_error);
  // Caught by hand because the message text is compared as well. FAIL() covers the case where
  // nothing is thrown.
  try {
    sound.shouldPlay();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Unknown sound type");
  }
  // The clip list is empty too, yet an unknown mode must still throw and not return null as random
  // mode does for an empty list.
  sound.mode = static_cast<Mode>(9);
  Random random(1);
  try {
    sound.getClip(random);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "¯\\_(ツ)_/¯");
  }
}

TEST(SoundEffect, RandomModeNeverRepeatsAClipAndReachesEveryOtherOne) {
  SoundEffect sound;
  sound.mode = Mode::random;
  for (const char* name : {"a", "b", "c"}) sound.clipList.push_back(silentClip(name, 0.1));
  // A fixed seed makes the sequence the same on every run, so a failure at a given draw can be
  // reproduced.
  Random random(7);
  std::set<std::string> seen;
  std::string last = "a";  // currentClip starts at 0, so the first choice is never clip 0
  for (int i = 0; i < 300; ++i) {
    std::string name = sound.getClip(random)->name();
    ASSERT_NE(name, last) << "draw " << i;
    // getClip() also stores its choice in currentClip. The next draw depends on that index to
    // avoid a repeat, so it must match the clip just returned.
    EXPECT_EQ(sound.clipList[sound.currentClip]->name(), name);
    seen.insert(name);
    last = name;
  }
  EXPECT_EQ(seen.size(), 3u);

  // With one clip it is that clip every time; with none, nothing.
  SoundEffect one;
  one.mode = Mode::random;
  one.clipList = {silentClip("only", 0.1)};
  EXPECT_EQ(one.getClip(random)->name(), "only");
  EXPECT_EQ(one.getClip(random)->name(), "only");
  SoundEffect none;
  none.mode = Mode::random;
  EXPECT_EQ(none.getClip(random), nullptr);
}

TEST(SoundEffect, CycleModeGoesRoundTheListAndSingleModeGivesItsClip) {
  SoundEffect sound;
  sound.mode = Mode::cycle;
  for (const char* name : {"a", "b", "c"}) sound.clipList.push_back(silentClip(name, 0.1));
  Random random(1);
  std::string order;
  // Seven draws from three clips wrap round twice. The first is "a", so cycle mode starts with
  // clip 0, whereas random mode excludes it from its first draw.
  for (int i = 0; i < 7; ++i) order += sound.getClip(random)->name();
  EXPECT_EQ(order, "abcabca");

  // The mode is not set, which makes single the default.
  SoundEffect single;
  single.singleClip = silentClip("solo", 0.1);
  single.clipList = sound.clipList;  // not used in single mode
  EXPECT_EQ(single.getClip(random)->name(), "solo");
}

TEST(SoundEffect, PitchVariesUniformlyWithinTheAuthoredRange) {
  SoundEffect sound;
  sound.randomizePitch = 0.1f;
  Random random(3);
  // Both start outside the possible range of 0.9 to 1.1, on the far side, so the first draw
  // replaces them.
  float low = 2, high = 0;
  for (int i = 0; i < 2000; ++i) {
    float pitch = sound.getPitch(random);
    ASSERT_GE(pitch, 0.9f);
    ASSERT_LE(pitch, 1.1f);
    low = std::min(low, pitch);
    high = std::max(high, pitch);
  }
  // Each limit cuts off 0.01 of a range 0.2 wide, or 5% of the draws. With 2000 uniform draws
  // about 100 land in each end, so missing one is practically impossible.
  EXPECT_LT(low, 0.91f);  // it uses the whole range, not a sliver of it
  EXPECT_GT(high, 1.09f);
  // A range of zero must leave the pitch at exactly 1, with no variation left over.
  sound.randomizePitch = 0;
  EXPECT_FLOAT_EQ(sound.getPitch(random), 1);
}

// Reading sounds from a content folder of the test's own.
class SoundContentTest : public EngineTest {
 protected:
  // The base class has already built the engine when this runs, so the new content root affects
  // what is loaded from here on.
  SoundContentTest() : folder_("skylanes-sound-content") {
    std::filesystem::create_directories(folder_ / "sound_effects");
    std::filesystem::create_directories(folder_ / "sounds");
    // One real audio file is enough for every test here. Sounds refer to it as "tone", without
    // folder or extension.
    std::filesystem::copy_file(std::filesystem::path(SKYLANES_TEST_DATA) / "audio/tone_a440_stereo.ogg",
                               folder_ / "sounds/tone.ogg");
    // The content root is shared by the whole process, so the old value is kept before it is
    // replaced; otherwise later tests would read from this folder.
    previousRoot_ = content::root();
    content::setRoot(folder_.string());
  }
  ~SoundContentTest() override {
    // Runs before the members are destroyed, so the root no longer points at the temporary folder
    // when folder_ goes away.
    content::setRoot(previousRoot_);
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller loads it. Writing the same name again replaces the file.
    std::ofstream(folder_ / "sound_effects" / (name + ".json")) << text;
  }

  TempFolder folder_;
  std::string previousRoot_;
};

TEST_F(SoundContentTest, ASoundReadsItsFieldsAndClips) {
  write("ding", R"({"type": "ambience", "playbackVolume": 0.5, "randomizePitch": 0.1, "looping": true,
                    "mode": "cycle", "clipList": ["tone", "tone"], "followsSettings": false})");
  auto sound = SoundEffect::load("sound_effects/ding.json", engine.audio());
  // The id is not in the JSON; it comes from the file name without its extension.
  EXPECT_EQ(sound->id, "ding");
  EXPECT_EQ(sound->type, Type::ambience);
  EXPECT_FLOAT_EQ(sound->playbackVolume, 0.5f);
  EXPECT_FLOAT_EQ(sound->randomizePitch, 0.1f);
  EXPECT_TRUE(sound->looping);
  EXPECT_EQ(sound->mode, Mode::cycle);
  ASSERT_EQ(sound->clipList.size(), 2u);
  EXPECT_EQ(sound->clipList[0], sound->clipList[1]) << "a clip is decoded once and shared";
  EXPECT_EQ(sound->clipList[0]->name(), "tone");
  EXPECT_FALSE(sound->followsSettings);
}

TEST_F(SoundContentTest, BadSoundsNameTheFileAndField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Besides wrong values, this fixes stricter rules: an unknown key such as "volume" is an error
  // and is not ignored, and the field required depends on the mode. "../sounds/tone" leads to a
  // clip that does exist, so it is refused for being a path, not for being missing.
  const Case cases[] = {
      {R"({"type": "noise", "singleClip": "tone"})", "type"},
      {R"({"mode": "shuffle", "clipList": ["tone"]})", "mode"},
      {R"({"singleClip": "missing"})", "singleClip"},
      {R"({"singleClip": "../sounds/tone"})", "singleClip"},
      {R"({"mode": "random", "clipList": []})", "clipList"},
      {R"({"mode": "single"})", "singleClip"},
      {R"({"singleClip": "tone", "playbackVolume": -1})", "playbackVolume"},
      {R"({"singleClip": "tone", "randomizePitch": 2})", "randomizePitch"},
      {R"({"singleClip": "tone", "volume": 1})", "volume"},
      {R"({"singleClip": 3})", "singleClip"},
      {R"([1, 2])", ""},
      {R"({"singleClip": )", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("bad", c.text);
    try {
      SoundEffect::load("sound_effects/bad.json", engine.audio());
      // Records the failure and carries on, where FAIL() would end the test and leave the
      // remaining cases unchecked.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "sound_effects/bad.json");
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST_F(SoundContentTest, TheLibraryHandsTheSettingsToTheSoundsThatFollowThem) {
  write("beep", R"({"singleClip": "tone"})");
  write("logo", R"({"singleClip": "tone", "followsSettings": false})");
  // Both files are written before the library is first requested, because nothing later in this
  // test calls load().
  SoundEffectLibrary& library = SoundEffectLibrary::of(engine);
  SwitchableSettings settings;
  settings.sounds = false;
  // Given after the sounds exist, so the library has to pass the pointer on to those it already
  // holds. "logo" opts out and keeps playing with sounds switched off.
  library.setSettings(&settings);
  EXPECT_FALSE(library.get("beep")->shouldPlay());
  EXPECT_TRUE(library.get("logo")->shouldPlay());
  // An unknown id gives null from find() but throws from get(), so find() suits optional sounds
  // and get() required ones.
  EXPECT_EQ(library.find("nothing"), nullptr);
  EXPECT_THROW(library.get("nothing"), ContentError);
  // Null removes the settings again, and a sound without settings always plays. It also drops the
  // pointer to a local object before the test ends.
  library.setSettings(nullptr);
  EXPECT_TRUE(library.get("beep")->shouldPlay());
}

TEST_F(SoundContentTest, ABadFileLeavesTheLibraryAsItWas) {
  write("beep", R"({"singleClip": "tone"})");
  SoundEffectLibrary& library = SoundEffectLibrary::of(engine);
  // Written after the library was obtained, so the explicit load() below is the call that meets
  // it.
  write("broken", R"({"singleClip": "missing"})");
  EXPECT_THROW(library.load(engine.audio()), ContentError);
  // A load takes effect as a whole or not at all: the good file is in the same folder, and its
  // sound must survive the failed attempt.
  EXPECT_NE(library.find("beep"), nullptr);
  EXPECT_EQ(library.find("broken"), nullptr);
}

// The game's own sounds: every authored file loads, and every clip decodes.
TEST(SoundContent, EveryAuthoredSoundLoads) {
  // A plain engine without the fixture leaves the content root alone, so the library reads the
  // authored files and not a temporary folder.
  Engine engine;
  SoundEffectLibrary& library = SoundEffectLibrary::of(engine);
  for (const char* id : {"engine_light", "engine_heavy", "takeoff", "landing", "boarding", "delivery", "coin",
                         "coin_count_loop", "coin_count_end", "snap", "crash", "explosion", "announcement", "click",
                         "hat_pop", "star_pop", "wipe", "music_level", "music_map", "jingle_win", "jingle_lose"}) {
    SCOPED_TRACE(id);
    auto sound = library.find(id);
    ASSERT_NE(sound, nullptr);
    // Every id listed must use a single clip. A sound changed to a clip list would stop the test
    // here, before the pointer is used.
    ASSERT_NE(sound->singleClip, nullptr);
    EXPECT_GT(sound->singleClip->lengthSeconds(), 0.05);
  }
  // The level music has extra demands: it must loop, last 30 to 60 s and be stereo, so a
  // replacement track has to keep to these limits.
  auto music = library.get("music_level");
  EXPECT_EQ(music->type, Type::music);
  EXPECT_TRUE(music->looping);
  EXPECT_GE(music->singleClip->lengthSeconds(), 30);
  EXPECT_LE(music->singleClip->lengthSeconds(), 60);
  EXPECT_EQ(music->singleClip->channels(), 2);
}

// Audio sources in a headless engine: play positions follow the frame clock, clips end, and the null backend
// records what was started.
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "support/engine_fixture.h"

namespace {
// A silent clip of a given length at 1000 frames a second, so frame counts read as milliseconds.
std::shared_ptr<const AudioClip> clipOf(const char* name, double seconds) {
  // The vector's value-initialised samples are all zero, which makes the clip silent. At 8000 mono
  // frames a second, 0.25 s is 2000 frames; a fractional frame count is cut off by the cast.
  return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 8000)));
}
}  // namespace

class AudioSourceTest : public EngineTest {
 protected:
  // Each call makes a new object, and the name given here is what a PlayedSound later reports as
  // objectName.
  AudioSource& source(std::shared_ptr<const AudioClip> clip, const char* name = "speaker") {
    AudioSource& s = createObject(name).addComponent<AudioSource>();
    s.setClip(std::move(clip));
    return s;
  }
  // Dereferences the pointer unchecked, so tests that call this rely on the engine running with
  // the null backend, which the first test asserts.
  NullAudioBackend& backend() { return *engine.audio().nullBackend(); }
};

TEST_F(AudioSourceTest, AHeadlessEngineUsesTheNullBackend) {
  ASSERT_NE(engine.audio().nullBackend(), nullptr);
  EXPECT_FALSE(engine.audio().backend().isAudible());
}

TEST_F(AudioSourceTest, ThePositionFollowsRealTimeTimesPitchAndAClipStopsAtItsEnd) {
  // At 60 frames a second 0.49 s ends between frame 29 (0.483 s) and frame 30 (0.5 s), so the
  // checks on either side don't hang on rounding at an exact frame boundary.
  AudioSource& s = source(clipOf("chime", 0.49));
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  frames(15);  // a quarter second
  EXPECT_NEAR(s.time(), 0.25, 1e-6);
  // 0.25 s at the clip's own 8000 frames a second, not at an output rate.
  EXPECT_EQ(s.timeSamples(), 2000);
  frames(14);
  EXPECT_TRUE(s.isPlaying());
  frames(1);  // 30 frames = 0.5 s: past the end
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.0);

  // Pitch 2 plays it in half the time; the game's time scale does not slow sound.
  engine.clock().setTimeScale(0.1f);
  s.setPitch(2);
  s.play();
  // 14 frames at pitch 2 reach 0.467 s of the clip, and the 15th reaches 0.5 s, past the end at
  // 0.49 s. Had the 0.1 time scale applied, the clip would have barely begun.
  frames(14);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 14 / 60.0 * 2, 1e-6);
  frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
  AudioSource& s = source(clipOf("hum", 0.5));
  s.setLoop(true);
  s.play();
  frames(45);  // 0.75 s
  EXPECT_TRUE(s.isPlaying());
  // 0.75 s less one full pass of 0.5 s.
  EXPECT_NEAR(s.time(), 0.25, 1e-6);
}

TEST_F(AudioSourceTest, PlayStartsFromTheBeginningUnlessAPositionWasSetFirst) {
  AudioSource& s = source(clipOf("song", 10));
  // A position set while stopped is where the next play() begins: 3 s plus 60 frames gives 4 s. It
  // serves one start only, since the second play() below begins at 0.
  s.setTime(3);
  s.play();
  frames(60);
  EXPECT_NEAR(s.time(), 4, 1e-6);
  s.play();  // again while playing: from the top
  EXPECT_DOUBLE_EQ(s.time(), 0);
  frames(30);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0);
  s.setTime(99);  // clamped into the clip
  // The upper bound is strict because a position equal to the length would already lie past the
  // last frame.
  EXPECT_LT(s.time(), 10);
  EXPECT_GT(s.time(), 9.99);
  s.setTime(-1);
  EXPECT_DOUBLE_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  AudioSource& s = source(clipOf("song", 10));
  s.play();
  frames(60);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  // Two seconds go by while paused and the position stays at 1 s, so unPause() must resume from
  // there without catching up.
  frames(120);
  EXPECT_NEAR(s.time(), 1, 1e-6);
  s.unPause();
  frames(60);
  EXPECT_NEAR(s.time(), 2, 1e-6);
}

TEST_F(AudioSourceTest, DisablingStopsButKeepsThePositionReadableUntilTheNextPlay) {
  AudioSource& s = source(clipOf("song", 10));
  s.play();
  frames(90);
  s.setEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 1.5, 1e-6);
  s.play();  // refused on a disabled source
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.contains("Can't play a disabled audio source"));
  s.setEnabled(true);
  s.play();
  // The 1.5 s kept after disabling is only for reading; unlike a position given to setTime(), it
  // does not become the next start.
  EXPECT_DOUBLE_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndByThemselves) {
  AudioSource& s = source(clipOf("hum", 1));
  s.setVolume(0.5f);
  s.setPitch(1.5f);
  // The one-shot takes the source's settings: its recorded volume is 0.5 × 0.4 = 0.2, and its
  // pitch is the source's 1.5.
  s.playOneShot(clipOf("click", 0.1), 0.4f);
  // isPlaying() also counts one-shots, so it can be true while the source's own clip is stopped at
  // 0.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0);  // the source's own clip did not start
  frames(1);
  EXPECT_EQ(backend().lastVoiceCount(), 1u);
  frames(4);  // 5 frames × 1.5 = 0.125 s of a 0.1 s clip
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(backend().lastVoiceCount(), 0u);

  // Stops the test here on a wrong count, as indexing an empty list below would be undefined.
  ASSERT_EQ(backend().played().size(), 1u);
  const PlayedSound& p = backend().played()[0];
  EXPECT_EQ(p.clip, "click");
  EXPECT_TRUE(p.oneShot);
  EXPECT_FLOAT_EQ(p.volume, 0.2f);
  EXPECT_FLOAT_EQ(p.pitch, 1.5f);
  EXPECT_EQ(p.objectName, "speaker");
}

TEST_F(AudioSourceTest, TheNullBackendRecordsEveryStartWithVolumeAndPitch) {
  AudioSource& a = source(clipOf("coin", 0.2), "a");
  AudioSource& b = source(clipOf("music", 5), "b");
  a.setVolume(0.2f);
  a.setPitch(1.1f);
  b.setLoop(true);
  b.setTime(2);
  a.play();
  b.play();
  a.play();
  // No frame has run yet, so play() itself makes the record, in call order; restarting a source
  // that is already playing adds another entry.
  EXPECT_EQ(backend().playedClipNames(), (std::vector<std::string>{"coin", "music", "coin"}));
  const PlayedSound& music = backend().played()[1];
  EXPECT_TRUE(music.loop);
  EXPECT_DOUBLE_EQ(music.startSeconds, 2);
  EXPECT_FLOAT_EQ(backend().played()[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(backend().played()[0].pitch, 1.1f);
}

TEST_F(AudioSourceTest, DestroyedAndDeactivatedSourcesLeaveTheMix) {
  AudioSource& a = source(clipOf("hum", 5), "a");
  AudioSource& b = source(clipOf("hum", 5), "b");
  a.play();
  b.play();
  frames(1);
  EXPECT_EQ(backend().lastVoiceCount(), 2u);
  // The clips last 5 s and only two frames run, so neither voice can have left the mix by reaching
  // its end. The reference a must not be used after this call.
  a.object().destroy();
  b.object().setActive(false);
  frames(1);
  EXPECT_EQ(backend().lastVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedToWhatTheMixerPlays) {
  AudioSource& s = source(clipOf("hum", 1));
  s.setVolume(3);
  EXPECT_FLOAT_EQ(s.volume(), 1);
  s.setVolume(-1);
  EXPECT_FLOAT_EQ(s.volume(), 0);
  s.setPitch(-2);
  // Negative pitch becomes 0 rather than playing backwards.
  EXPECT_FLOAT_EQ(s.pitch(), 0);
  s.setPitch(100);
  EXPECT_FLOAT_EQ(s.pitch(), AudioSource::maxPitch);
}

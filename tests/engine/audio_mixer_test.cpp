// The mixer: resampling by pitch, looping, gain ramps that never click, and the limiter on a loud mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_limiter.h"
#include "engine/audio/audio_mixer.h"

namespace {
constexpr int rate = 48000;

std::shared_ptr<const AudioClip> sine(double hz, double seconds, float amplitude = 0.5f, int clipRate = rate) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * clipRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * i / clipRate)));
  return std::make_shared<AudioClip>("sine", clipRate, 1, std::move(s));
}

std::vector<float> render(AudioMixer& mixer, int frames, int block = 512) {
  std::vector<float> out(2 * static_cast<size_t>(frames));
  for (int at = 0; at < frames; at += block) mixer.mix(out.data() + 2 * at, std::min(block, frames - at));
  return out;
}

double frequencyOfLeft(const std::vector<float>& out, int from, int to) {
  int crossings = 0;
  for (int i = from + 1; i < to; ++i)
    if (out[2 * (i - 1)] < 0 && out[2 * i] >= 0) ++crossings;
  return crossings * static_cast<double>(rate) / (to - from);
}

float peak(const std::vector<float>& out, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < out.size(); ++i) p = std::max(p, std::fabs(out[i]));
  return p;
}

float largestStep(const std::vector<float>& out) {
  float step = 0;
  for (size_t i = 2; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 2]));
  return step;
}

VoiceSettings voice(uint64_t id, std::shared_ptr<const AudioClip> clip, float pitch = 1, bool loop = false) {
  VoiceSettings v;
  v.id = id;
  v.clip = std::move(clip);
  v.pitch = pitch;
  v.loop = loop;
  return v;
}
}  // namespace

TEST(AudioMixer, PlaysAClipAtItsOwnRateSampleForSampleAfterTheLimiterDelay) {
  AudioMixer mixer(rate);
  auto clip = sine(440, 0.1, 0.25f);
  mixer.setVoices({voice(1, clip)});
  std::vector<float> out = render(mixer, 2000);
  int delay = mixer.limiter().latencyFrames();
  for (int i = 0; i < 1500; ++i) {
    float expected = clip->samples()[i] / 32768.0f;
    ASSERT_NEAR(out[2 * (i + delay)], expected, 1e-5) << i;
    ASSERT_NEAR(out[2 * (i + delay) + 1], expected, 1e-5) << i;  // mono goes to both sides
  }
}

TEST(AudioMixer, PitchResamplesSpeedAndToneTogether) {
  struct Case {
    float pitch;
    int clipRate;
    double heard;
  };
  // A 440 Hz tone at pitch 2 sounds at 880 Hz; a 24 kHz clip is resampled to the 48 kHz output.
  for (Case c : {Case{1, rate, 440}, Case{2, rate, 880}, Case{0.5f, rate, 220}, Case{1, 24000, 440},
                 Case{1.5f, 22050, 660}}) {
    SCOPED_TRACE(c.pitch);
    AudioMixer mixer(rate);
    mixer.setVoices({voice(1, sine(440, 1.0, 0.5f, c.clipRate), c.pitch, true)});
    std::vector<float> out = render(mixer, rate / 2);
    EXPECT_NEAR(frequencyOfLeft(out, 1000, rate / 2), c.heard, 6);
  }
}

TEST(AudioMixer, AClipThatEndsFallsSilentAndALoopingOneGoesOn) {
  AudioMixer mixer(rate);
  auto clip = sine(1000, 0.05);  // 2400 frames
  mixer.setVoices({voice(1, clip, 2)});
  std::vector<float> once = render(mixer, 4000);
  // At pitch 2 the 2400 frames last 1200 output frames.
  EXPECT_GT(peak(std::vector<float>(once.begin(), once.begin() + 2 * 1100)), 0.4f);
  EXPECT_EQ(peak(std::vector<float>(once.begin() + 2 * 1300, once.end())), 0.0f);

  AudioMixer looping(rate);
  looping.setVoices({voice(2, clip, 1, true)});
  std::vector<float> out = render(looping, 12000);
  EXPECT_GT(peak(std::vector<float>(out.end() - 2 * 500, out.end())), 0.4f);
  EXPECT_LT(largestStep(out), 0.1f);  // the seam of a whole number of periods is smooth
  looping.setVoices({voice(2, clip, 1, true)});
  EXPECT_EQ(looping.voiceCount(), 1u);
}

TEST(AudioMixer, StopsPausesAndVolumeStepsRampInsteadOfClicking) {
  auto clip = sine(200, 2.0, 0.8f);
  // Removed: fades out within a few milliseconds and is let go.
  {
    AudioMixer mixer(rate);
    mixer.setVoices({voice(1, clip, 1, true)});
    render(mixer, 4800);
    mixer.setVoices({});
    std::vector<float> out = render(mixer, 4800);
    EXPECT_LT(largestStep(out), 0.05f);
    EXPECT_EQ(peak(out, 2 * 1000), 0.0f);
    mixer.setVoices({});
    EXPECT_EQ(mixer.voiceCount(), 0u);
  }
  // Paused and resumed: silent in between, then on from where it stopped, with no jump at either end.
  {
    AudioMixer mixer(rate);
    VoiceSettings v = voice(1, clip, 1, true);
    mixer.setVoices({v});
    std::vector<float> before = render(mixer, 4800);
    v.paused = true;
    mixer.setVoices({v});
    std::vector<float> held = render(mixer, 4800);
    EXPECT_EQ(peak(held, 2 * 1000), 0.0f);
    v.paused = false;
    mixer.setVoices({v});
    std::vector<float> after = render(mixer, 4800);
    EXPECT_GT(peak(after), 0.5f);
    for (const auto* part : {&before, &held, &after}) EXPECT_LT(largestStep(*part), 0.05f);
  }
  // A volume step from 1 to 0.1 glides.
  {
    AudioMixer mixer(rate);
    VoiceSettings v = voice(1, clip, 1, true);
    mixer.setVoices({v});
    render(mixer, 4800);
    v.volume = 0.1f;
    mixer.setVoices({v});
    std::vector<float> out = render(mixer, 4800);
    EXPECT_LT(largestStep(out), 0.05f);
    EXPECT_NEAR(peak(out, 2 * 2400), 0.08f, 0.01f);
  }
}

TEST(AudioMixer, ALoudMixIsLimitedBelowTheCeilingWithoutHardClipping) {
  AudioMixer mixer(rate);
  std::vector<VoiceSettings> voices;
  for (int i = 0; i < 32; ++i) voices.push_back(voice(i + 1, sine(220, 1.0, 0.9f), 1, true));  // all in phase
  mixer.setVoices(voices);
  std::vector<float> out = render(mixer, rate / 2);
  float ceiling = mixer.limiter().ceiling();
  EXPECT_LE(peak(out), ceiling + 1e-4f);
  // Limited, not clipped: the wave keeps its round shape, so no run of samples sits flat at the ceiling.
  int flat = 0;
  for (size_t i = 2; i < out.size(); i += 2)
    if (std::fabs(out[i]) > ceiling - 1e-3f && std::fabs(out[i] - out[i - 2]) < 1e-6f) ++flat;
  EXPECT_LT(flat, 10);
  EXPECT_GT(peak(out, out.size() / 2), 0.8f * ceiling);  // and still loud
}

TEST(AudioLimiter, LeavesAQuietSignalUntouchedAndRecoversAfterAPeak) {
  AudioLimiter limiter(rate);
  const int frames = 2 * rate;
  std::vector<float> signal(2 * frames);
  for (int i = 0; i < frames; ++i) {
    float loud = i >= 4800 && i < 5000 ? 4.0f : 0.3f;  // a short burst far over the ceiling
    signal[2 * i] = signal[2 * i + 1] = loud * static_cast<float>(std::sin(2 * M_PI * 300 * i / rate));
  }
  std::vector<float> in = signal;
  limiter.process(signal.data(), frames);
  int delay = limiter.latencyFrames();
  for (int i = 0; i < 4700; ++i) ASSERT_FLOAT_EQ(signal[2 * (i + delay)], in[2 * i]) << i;
  EXPECT_LE(peak(signal), limiter.ceiling() + 1e-5f);
  EXPECT_NEAR(limiter.currentGain(), 1.0f, 1e-3f);  // long after the burst
  for (int i = frames - 2000; i < frames - delay; ++i) ASSERT_NEAR(signal[2 * (i + delay)], in[2 * i], 1e-3f);
}

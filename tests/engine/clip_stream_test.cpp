// Encoded clips: their length known without decoding, and streamed playback that hears what a whole decode gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/clip_stream.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {
std::string tonePath() { return std::string(SKYLANES_TEST_DATA) + "/audio/tone_a440_stereo.ogg"; }

// A failed load is recorded here but still returns null, because gtest's ASSERT macros can't be
// used in a function that returns a value. Callers therefore check the result with ASSERT_TRUE
// before using it.
std::shared_ptr<AudioClip> loadClip(const std::string& path) {
  std::string error;
  auto clip = AudioClip::load(path, error);
  EXPECT_TRUE(clip) << path << ": " << error;
  return clip;
}
}  // namespace

TEST(EncodedClip, KnowsTheLengthAWholeDecodeFinds) {
  std::vector<std::string> files{tonePath()};
  for (const auto& entry : std::filesystem::directory_iterator(std::string(SKYLANES_TEST_DATA) + "/../../content/sounds"))
    if (entry.path().extension() == ".ogg") files.push_back(entry.path().string());
  // Without this, an empty sounds folder would let the test pass on the tone alone.
  ASSERT_GT(files.size(), 2u);
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int channels = 0, rate = 0;
    short* output = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // stb_vorbis allocates the buffer and the caller frees it. Only the frame count is needed, and
    // freeing the initial null after a failed decode is harmless.
    std::free(output);
    auto clip = loadClip(file);
    ASSERT_TRUE(clip);
    // If loading had decoded the clip, the checks below would merely compare one whole decode with
    // another.
    ASSERT_TRUE(clip->encoded()) << file << " is decoded on loading";
    EXPECT_EQ(clip->frames(), frames) << file;
    EXPECT_EQ(clip->channels(), channels) << file;
    EXPECT_EQ(clip->sampleRate(), rate) << file;
  }
}

TEST(EncodedClip, AStreamReadsWhatAWholeDecodeHoldsInOrderAndAfterJumps) {
  auto clip = loadClip(tonePath());
  ASSERT_TRUE(clip);
  const std::vector<int16_t>& whole = clip->samples();
  const int64_t n = clip->frames();
  // Guarantees that the in-order pass crosses chunk borders more than once.
  ASSERT_GT(n, 2 * ClipStream::chunkFrames);
  ClipStream stream(*clip);
  auto expectFrame = [&](int64_t f) {
    // Starting from 1 shows up a read that leaves its outputs unwritten, which zeros could pass
    // off as silence.
    int16_t left = 1, right = 1;
    stream.read(f, left, right);
    // Samples are interleaved, so frame f has its left sample at 2f and its right at 2f + 1. A
    // failed ASSERT leaves only this lambda, and the calling loop goes on.
    ASSERT_EQ(left, whole[2 * f]) << "frame " << f;
    ASSERT_EQ(right, whole[2 * f + 1]) << "frame " << f;
  };
  for (int64_t f = 0; f < n; ++f) expectFrame(f);
  // Back to the start (a loop), into the middle, backwards, the last frame, and on from a jump.
  for (int64_t f : {int64_t{0}, n / 2, int64_t{100}, n - 1, n / 3}) expectFrame(f);
  // Reads more than a chunk's worth of frames after the jump, so refilling in order is tested from
  // a start other than 0.
  for (int64_t f = n / 3; f < n / 3 + ClipStream::chunkFrames + 10; ++f) expectFrame(f);
  int16_t left = 1, right = 1;
  // Frame n is one past the last, and reading there must write silence to both outputs.
  stream.read(n, left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
}

TEST(EncodedClip, MixesAsItsDecodedSamplesWould) {
  auto encoded = loadClip(tonePath());
  ASSERT_TRUE(encoded);
  auto decoded = std::make_shared<AudioClip>("copy", encoded->sampleRate(), encoded->channels(), encoded->samples());
  // From the start, cut in mid-way, pitched, looping past the end.
  auto mixWith = [](std::shared_ptr<const AudioClip> clip) {
    // A new mixer for each clip keeps limiter and voice state from one run out of the other.
    AudioMixer mixer(48000);
    std::vector<VoiceSettings> voices;
    voices.push_back(VoiceSettings{1, clip, 0, 0.5f, 1, false, false});
    // The third value is the start position in frames, here halfway through the clip.
    voices.push_back(VoiceSettings{2, clip, clip->frames() / 2.0, 0.4f, 1.3f, true, false});
    mixer.setVoices(voices);
    std::vector<float> out(2 * 48000);
    for (int at = 0; at < 48000; at += 1000) mixer.mix(out.data() + 2 * at, 1000);
    return out;
  };
  // Compared without a tolerance: the same 16-bit samples through the same arithmetic must give
  // identical floats.
  EXPECT_EQ(mixWith(encoded), mixWith(decoded));
}

// Decoding clips: WAV (plain and extensible headers), Ogg Vorbis, and files that are damaged or hostile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {
// Writes the low 16 bits, low byte first, as WAV files store their numbers; higher bits of the
// value are dropped.
void putU16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void putU32(std::vector<uint8_t>& b, uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}
// Copies exactly four characters and no terminating zero, so a tag needs four, padded with a space
// as in "fmt ".
void putTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The defaults describe a valid mono PCM file. Six samples divide evenly into mono or stereo
// frames and include both ends of the 16-bit range.
struct WavLayout {
  uint16_t format = 1;
  int channels = 1;
  uint32_t rate = 44100;
  int bits = 16;
  bool extensible = false;
  bool extraChunkFirst = false;  // an odd-sized chunk before the format
  std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 5};
};

// Builds the file in memory from the layout. The header repeats whatever the layout says, even
// nonsense, while the samples are written as 16 bits whatever `bits` holds, so a refusal can be
// provoked by one wrong field.
std::vector<uint8_t> makeWav(const WavLayout& s) {
  std::vector<uint8_t> b;
  putTag(b, "RIFF");
  putU32(b, 0);  // patched below
  putTag(b, "WAVE");
  if (s.extraChunkFirst) {
    putTag(b, "LIST");
    // The size counts three bytes while four are written, because RIFF chunks start at even
    // offsets. A reader that skipped only three would miss the format chunk by one byte.
    putU32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // odd size, padded
  }
  putTag(b, "fmt ");
  // The extensible form is 40 bytes: the 16 plain ones, a 2-byte extension size, and the 22 bytes
  // that size announces (2 for valid bits, 4 for the channel mask, 16 for the GUID).
  putU32(b, s.extensible ? 40 : 16);
  putU16(b, s.extensible ? 0xFFFE : s.format);
  putU16(b, s.channels);
  putU32(b, s.rate);
  putU32(b, s.rate * s.channels * s.bits / 8);
  putU16(b, s.channels * s.bits / 8);
  putU16(b, s.bits);
  if (s.extensible) {
    putU16(b, 22);
    putU16(b, s.bits);
    // The mask names the speakers: 3 is front left and front right, 4 is front centre.
    putU32(b, s.channels == 2 ? 3 : 4);
    putU16(b, s.format);  // the sub-format GUID begins with the format code
    for (int i = 0; i < 14; ++i) b.push_back(0);
  }
  putTag(b, "data");
  putU32(b, static_cast<uint32_t>(s.samples.size() * 2));
  for (int16_t v : s.samples) putU16(b, static_cast<uint16_t>(v));
  // The RIFF size leaves out its own tag and size field, hence the 8. A plain mono file of 56
  // bytes states 48.
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(&b[4], &riff, 4);
  return b;
}
}  // namespace

TEST(AudioClipWav, DecodesPcm16MonoAndStereoWithPlainOrExtensibleHeaders) {
  struct Case {
    const char* name;
    int channels;
    bool extensible;
    bool extraChunk;
  };
  for (Case c : {Case{"mono", 1, false, false}, Case{"stereo", 2, false, false}, Case{"extensible", 2, true, false},
                 Case{"chunk before format", 1, false, true}}) {
    SCOPED_TRACE(c.name);
    WavLayout layout;
    layout.channels = c.channels;
    layout.extensible = c.extensible;
    layout.extraChunkFirst = c.extraChunk;
    std::string error;
    auto clip = AudioClip::fromWav(makeWav(layout), "beep", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), "beep");
    EXPECT_EQ(clip->sampleRate(), 44100);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frames(), static_cast<int64_t>(layout.samples.size()) / c.channels);
    // Samples stay interleaved as in the file, so the same list is expected for mono and stereo
    // and only the frame count differs: 6 or 3.
    EXPECT_EQ(clip->samples(), layout.samples);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(clip->frames()) / 44100);
  }
}

// Refusal means no clip and a non-empty reason. The inputs are either cut or altered copies of a
// good file, plain garbage, or well-formed files of a kind that is not supported.
TEST(AudioClipWav, RefusesWhatItCannotPlayAndSurvivesDamage) {
  auto withSpec = [](auto change) {
    WavLayout s;
    change(s);
    return makeWav(s);
  };
  std::vector<uint8_t> good = makeWav({});
  std::vector<uint8_t> hugeFormat = good;
  // Bytes 16 to 19 hold the format chunk's size, after the 12-byte RIFF header and the 4-byte tag.
  // They become 0x7FFFFFFF, so adding the size to an offset in signed 32-bit arithmetic would
  // overflow.
  hugeFormat[16] = 0xFF;  // the format chunk claims more bytes than the file has
  hugeFormat[17] = 0xFF;
  hugeFormat[18] = 0xFF;
  hugeFormat[19] = 0x7F;
  // 36 bytes are the RIFF header (12), the chunk header (8) and the whole format (16), so the file
  // ends just where the data chunk should begin.
  std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The cut at 30 bytes leaves 10 of the format's 16. The three-channel case gets three samples,
  // which make one whole frame, so the channel count alone is the ground for refusal.
  std::vector<Case> cases = {
      {"empty", {}},
      {"not RIFF", std::vector<uint8_t>(64, 'x')},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
      {"torn format chunk", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"format larger than the file", hugeFormat},
      {"no data chunk", noData},
      {"8-bit", withSpec([](WavLayout& s) { s.bits = 8; })},
      {"float", withSpec([](WavLayout& s) { s.format = 3; s.bits = 32; })},
      {"three channels", withSpec([](WavLayout& s) { s.channels = 3; s.samples = {1, 2, 3}; })},
      {"zero channels", withSpec([](WavLayout& s) { s.channels = 0; })},
      {"sample rate 0", withSpec([](WavLayout& s) { s.rate = 0; })},
      {"extensible float", withSpec([](WavLayout& s) { s.extensible = true; s.format = 3; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(AudioClip::fromWav(c.bytes, "bad", error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AudioClipWav, ATruncatedDataChunkKeepsTheFramesThatAreThere) {
  WavLayout layout;
  layout.channels = 2;
  std::vector<uint8_t> bytes = makeWav(layout);
  // Of 12 data bytes 9 remain: two stereo frames of 4 bytes and one stray byte, which is dropped.
  // The chunk header still claims 12, so the decoder has to go by the bytes present.
  bytes.resize(bytes.size() - 3);  // the last frame is torn
  std::string error;
  auto clip = AudioClip::fromWav(bytes, "torn", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_EQ(clip->samples(), (std::vector<int16_t>{0, 1000, -1000, 32767}));
}

namespace {
// A file that cannot be opened gives an empty vector, so callers must check the size before
// indexing.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Rising zero crossings per second of one channel: the pitch of a pure tone.
double toneFrequency(const AudioClip& clip, int channel) {
  // Steps through one channel of the interleaved samples. The channel must be below the clip's
  // channel count and the clip must not be empty, as the count is divided by its length.
  int crossings = 0;
  const auto& s = clip.samples();
  for (int64_t i = 1; i < clip.frames(); ++i)
    if (s[(i - 1) * clip.channels() + channel] < 0 && s[i * clip.channels() + channel] >= 0) ++crossings;
  return crossings / clip.lengthSeconds();
}
}  // namespace

TEST(AudioClipOgg, DecodesVorbisWithItsChannelsRateAndTones) {
  std::string error;
  auto clip = AudioClip::load(std::string(SKYLANES_TEST_DATA) + "/audio/tone_a440_stereo.ogg", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "tone_a440_stereo");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_NEAR(clip->lengthSeconds(), 0.5, 0.01);
  // Half a second of 440 Hz has about 220 crossings, and one more or less shifts the result by
  // about 2 Hz, well within the tolerance. The channels carry different tones, so swapping or
  // mixing them would show.
  EXPECT_NEAR(toneFrequency(*clip, 0), 440, 15);
  EXPECT_NEAR(toneFrequency(*clip, 1), 880, 15);
}

TEST(AudioClipOgg, RefusesDamagedStreams) {
  std::vector<uint8_t> good = readFile(std::string(SKYLANES_TEST_DATA) + "/audio/tone_a440_stereo.ogg");
  // The scrambling below writes up to byte 199, so a missing or shorter file has to end the test
  // here.
  ASSERT_GT(good.size(), 200u);
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 40);
  std::vector<uint8_t> scrambled = good;
  for (size_t i = 20; i < 200; ++i) scrambled[i] ^= 0x5A;  // the identification and setup headers
  std::vector<uint8_t> garbage(4096, 0xAB);
  // The garbage begins with the Ogg page marker, so it cannot be refused on its first four bytes
  // alone.
  garbage[0] = 'O', garbage[1] = 'g', garbage[2] = 'g', garbage[3] = 'S';
  for (const auto* bytes : {&headerOnly, &scrambled, &garbage}) {
    std::string error;
    EXPECT_FALSE(AudioClip::fromOggVorbis(*bytes, "bad", error));
    EXPECT_FALSE(error.empty());
  }
}

// The reason is compared exactly and carries no path, so a caller that wants the file named must
// add it.
TEST(AudioClipFile, AMissingFileIsAnError) {
  std::string error;
  EXPECT_FALSE(AudioClip::load(::testing::TempDir() + "no-such-sound.wav", error));
  EXPECT_EQ(error, "cannot be read");
}

// The one place the Ogg Vorbis decoder is compiled (clip_stream.cpp sees only its declarations); everything else
// sees only AudioClip.
#include "engine/audio/audio_clip.h"

#include <climits>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace {
// A stream's last page may claim any length; past this many frames per encoded byte (far beyond what Vorbis
// reaches even on silence over a whole file) the claim is not taken, and the sound is decoded to count them.
constexpr int64_t mostFramesPerByte = 64;

// Every frame of the stream, decoded; -1 when it cannot be read at all.
int64_t decodeAll(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples) {
  int channels = 0, rate = 0;
  short* output = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || !output) {
    std::free(output);
    return -1;
  }
  samples.assign(output, output + static_cast<size_t>(frames) * channels);
  std::free(output);
  return frames;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromOggVorbis(std::vector<uint8_t> bytes, std::string name,
                                                    std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  int failure = 0;
  stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &failure, nullptr);
  if (!stream) {
    error = "not an Ogg Vorbis file, or a damaged one";
    return nullptr;
  }
  stb_vorbis_info info = stb_vorbis_get_info(stream);
  int64_t frames = stb_vorbis_stream_length_in_samples(stream);
  stb_vorbis_close(stream);
  int channels = info.channels;
  int rate = static_cast<int>(info.sample_rate);
  if (channels < 1 || channels > 2 || rate < minSampleRate || rate > maxSampleRate) {
    error = channels < 1 || channels > 2 ? "only mono or stereo is supported" : "unsupported sample rate";
    return nullptr;
  }
  auto encoded = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  if (frames <= 0 || frames > static_cast<int64_t>(encoded->size()) * mostFramesPerByte) {
    std::vector<int16_t> samples;
    if (decodeAll(*encoded, samples) < 0) {
      error = "not an Ogg Vorbis file, or a damaged one";
      return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
  }
  return std::make_shared<AudioClip>(std::move(name), rate, channels, frames, std::move(encoded));
}

void AudioClip::decode() const {
  // A damaged stream that decodes to less than its last page said is silent for the rest.
  decodeAll(*encoded_, samples_);
  samples_.resize(static_cast<size_t>(frames_ * channels_));
}

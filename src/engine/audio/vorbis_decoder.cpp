// The one place the Ogg Vorbis decoder is compiled; everything else sees only AudioClip.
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

std::shared_ptr<AudioClip> AudioClip::fromOggVorbis(const std::vector<uint8_t>& bytes, std::string name,
                                                    std::string& error) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "not an Ogg Vorbis file";
    return nullptr;
  }
  int channels = 0, rate = 0;
  short* output = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames < 0 || !output) {
    std::free(output);
    error = "not an Ogg Vorbis file, or a damaged one";
    return nullptr;
  }
  if (channels < 1 || channels > 2 || rate < minSampleRate || rate > maxSampleRate) {
    std::free(output);
    error = channels < 1 || channels > 2 ? "only mono or stereo is supported" : "unsupported sample rate";
    return nullptr;
  }
  std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * channels);
  std::free(output);
  return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

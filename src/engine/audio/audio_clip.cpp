/*
 * Holds a sound as 16-bit samples, given at construction or decoded on the first call to
 * samples(), and builds clips from files. load() reads the whole file and picks the reader by its
 * first bytes. The WAV reader and load() report bad input with nullptr and an error text, while
 * the constructors throw on bad arguments.
 */
#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (channels_ < 1 || channels_ > 2) throw std::invalid_argument("an audio clip has one or two channels");
  if (sampleRate_ < minSampleRate || sampleRate_ > maxSampleRate)
    throw std::invalid_argument("unsupported sample rate");
  // Seven stereo samples give 7 / 2 = 3 frames, so six samples stay. The channel check above also
  // rules out a division by zero.
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
  samples_.resize(static_cast<size_t>(frames_ * channels_));  // drop a torn last frame
  // Using up the flag here keeps samples() from ever calling decode() on a clip that already has
  // its samples.
  std::call_once(decoded_, [] {});
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, int64_t frames,
                     std::shared_ptr<const std::vector<uint8_t>> encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames),
      encoded_(std::move(encoded)) {
  if (channels_ < 1 || channels_ > 2) throw std::invalid_argument("an audio clip has one or two channels");
  if (sampleRate_ < minSampleRate || sampleRate_ > maxSampleRate)
    throw std::invalid_argument("unsupported sample rate");
  if (frames_ < 0 || !encoded_) throw std::invalid_argument("an encoded clip needs its bytes and a length");
}

const std::vector<int16_t>& AudioClip::samples() const {
  // Concurrent first callers wait until the one decode has finished; if it throws, the flag stays
  // unset and a later call tries again.
  std::call_once(decoded_, [this] { decode(); });
  return samples_;
}

namespace {
// Little-endian: the bytes 44 AC 00 00 read as 0xAC44, or 44100. The last byte is widened first
// because shifting it by 24 as an int could overflow.
uint32_t readU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t formatPcm = 1;
constexpr uint16_t formatExtensible = 0xFFFE;
}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromWav(const std::vector<uint8_t>& bytes, std::string name, std::string& error) {
  const uint8_t* data = bytes.data();
  size_t size = bytes.size();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return nullptr;
  }
  bool haveFormat = false;
  int channels = 0, rate = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmBytes = 0;
  // Chunks in any order; sizes come from the file, so every step is checked against what is really there.
  for (size_t at = 12; at + 8 <= size;) {
    const uint8_t* chunk = data + at;
    size_t chunkSize = readU32(chunk + 4);
    size_t available = size - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || chunkSize > available) {
        error = "damaged format header";
        return nullptr;
      }
      const uint8_t* f = chunk + 8;
      uint16_t format = readU16(f);
      if (format == formatExtensible && chunkSize >= 40) format = readU16(f + 24);  // the sub-format's first bytes
      channels = readU16(f + 2);
      rate = static_cast<int>(readU32(f + 4));
      int bits = readU16(f + 14);
      if (format != formatPcm || bits != 16) {
        error = "only 16-bit PCM is supported";
        return nullptr;
      }
      if (channels < 1 || channels > 2) {
        error = "only mono or stereo is supported";
        return nullptr;
      }
      if (rate < minSampleRate || rate > maxSampleRate) {
        error = "unsupported sample rate " + std::to_string(rate);
        return nullptr;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = chunk + 8;
      // If the chunk claims 1000 bytes and 600 remain, 600 are kept and the loop ends below.
      pcmBytes = std::min(chunkSize, available);  // a truncated file keeps what it has
    }
    if (chunkSize > available) break;
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no format header";
    return nullptr;
  }
  if (!pcm) {
    error = "no sample data";
    return nullptr;
  }
  // An odd last byte is dropped here, and the constructor drops an incomplete stereo frame.
  std::vector<int16_t> samples(pcmBytes / 2);
  if constexpr (std::endian::native == std::endian::little) {
    // memcpy must not get a null pointer, even for zero bytes, and an empty vector may hold one.
    if (!samples.empty()) std::memcpy(samples.data(), pcm, samples.size() * 2);  // the file's byte order already
  } else {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(readU16(pcm + 2 * i));
  }
  return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be read";
    return nullptr;
  }
  // One read of the whole file: sound files run to megabytes.
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  // tellg() gives -1 on failure, which is refused here; an empty file passes and is then turned
  // down as not a WAV file.
  if (size < 0 || !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot be read";
    return nullptr;
  }
  std::string name = std::filesystem::path(path).stem().string();
  // The content decides, not the extension, so Ogg data in a file named .wav goes to the Ogg
  // reader.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    return fromOggVorbis(std::move(bytes), name, error);
  return fromWav(bytes, name, error);
}

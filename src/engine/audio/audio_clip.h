#pragma once
// A sound: 16-bit samples, mono or stereo, interleaved, at the clip's own sample rate. Positions are in frames
// (one sample per channel); lengths in seconds are frames / sampleRate. A WAV clip holds its samples; an Ogg Vorbis
// clip holds its encoded bytes and knows its length from the stream's last page, so loading it decodes nothing:
// the mixer streams it (clip_stream.h), and samples() decodes the whole of it only when first asked.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
 public:
  // Throws std::invalid_argument unless there are 1 or 2 channels and the rate is in [minSampleRate, maxSampleRate].
  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  // An encoded clip of `frames` frames; its samples are decoded on first use.
  AudioClip(std::string name, int sampleRate, int channels, int64_t frames,
            std::shared_ptr<const std::vector<uint8_t>> encoded);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }  // 1 or 2
  int64_t frames() const { return frames_; }
  double lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
  // All frames × channels samples; an encoded clip decodes them here, once (safe from any thread).
  const std::vector<int16_t>& samples() const;
  // The Ogg Vorbis bytes of an encoded clip, else nullptr.
  const std::vector<uint8_t>* encoded() const { return encoded_.get(); }

  // Decoders. Each answers nullptr with `error` set for data it cannot read; hostile input is bounded, never trusted.
  // WAV: PCM 16-bit, mono or stereo (plain or extensible format header).
  static std::shared_ptr<AudioClip> fromWav(const std::vector<uint8_t>& bytes, std::string name, std::string& error);
  // Ogg Vorbis, mono or stereo: the headers are checked now, the sound is decoded when it is played.
  static std::shared_ptr<AudioClip> fromOggVorbis(std::vector<uint8_t> bytes, std::string name, std::string& error);
  // Reads a .wav or .ogg file, chosen by its first bytes; the clip is named after the file without its extension.
  static std::shared_ptr<AudioClip> load(const std::string& path, std::string& error);

  static constexpr int minSampleRate = 8000;
  static constexpr int maxSampleRate = 192000;

 private:
  void decode() const;

  std::string name_;
  int sampleRate_;
  int channels_;
  int64_t frames_;
  std::shared_ptr<const std::vector<uint8_t>> encoded_;
  mutable std::once_flag decoded_;
  mutable std::vector<int16_t> samples_;
};

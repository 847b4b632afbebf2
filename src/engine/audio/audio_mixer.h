#pragma once
// Mixes any number of voices into interleaved stereo float frames at the output rate, through a peak limiter.
// A voice plays a clip from a frame position at a volume (0..1) and a pitch (speed and tone together; 1 = the
// clip's own, resampled to the output rate by linear interpolation). Encoded clips play through a stream of their
// own per voice (clip_stream.h), opened when the voice starts. Gain changes ramp over a few milliseconds, so
// starts mid-clip, stops, pauses and volume steps never click. Not thread-safe: the caller serialises setVoices
// and mix (the SDL backend holds the device lock).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_limiter.h"

// What one voice should be doing now; the id names it from frame to frame.
struct VoiceSettings {
  uint64_t id = 0;
  std::shared_ptr<const AudioClip> clip;
  double startFrame = 0;  // where a new voice begins, in clip frames; ignored for a voice already sounding
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
};

class ClipStream;

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate = 48000);
  ~AudioMixer();

  int outputRate() const { return outputRate_; }
  // Brings the voices in line with `voices`: new ids start, known ones take the new settings, and voices that are
  // no longer listed fade out. Finished voices are let go here, so clips are released on the caller's thread.
  void setVoices(const std::vector<VoiceSettings>& voices);
  // Overwrites `out` with `frames` stereo frames (2 × frames floats). Allocates nothing.
  void mix(float* out, int frames);

  size_t voiceCount() const { return voices_.size(); }  // including those still fading out
  const AudioLimiter& limiter() const { return limiter_; }

  static constexpr float maxPitch = 4;

 private:
  struct Voice {
    VoiceSettings settings;
    double position = 0;  // clip frames
    float gain = 0;       // applied now; ramps towards the target
    bool released = false;  // no longer wanted: fading out
    bool finished = false;  // reached the end of a clip that does not loop
    std::unique_ptr<ClipStream> stream;  // for an encoded clip
  };
  void render(Voice& voice, float* out, int frames);

  int outputRate_;
  float rampStep_;  // gain change per frame: a full swing takes a few milliseconds
  std::vector<Voice> voices_;
  AudioLimiter limiter_;
};

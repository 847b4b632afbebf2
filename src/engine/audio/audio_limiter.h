#pragma once
// A peak limiter for the stereo mix: a short look-ahead turns the gain down before a loud peak arrives, so the
// output never goes past the ceiling and a loud moment is made quieter smoothly instead of being clipped.
// Samples are floats, full scale ±1; it delays the signal by latencyFrames().
#include <vector>

class AudioLimiter {
 public:
  explicit AudioLimiter(int sampleRate, float ceiling = 0.9f, float lookAheadSeconds = 0.0015f,
                        float releaseSeconds = 0.15f);

  // Limits interleaved stereo frames in place.
  void process(float* stereo, int frames);

  float ceiling() const { return ceiling_; }
  int latencyFrames() const { return window_ - 1; }
  float currentGain() const { return static_cast<float>(gainSum_ / window_); }

 private:
  float ceiling_;
  int window_;          // look-ahead in frames
  float releaseStep_;   // one-pole factor for the gain's recovery
  // Delay line of the signal, window_ frames.
  std::vector<float> delay_;
  int delayAt_ = 0;
  // Sliding minimum of the wanted gains over the window (a monotonic queue of value and frame number).
  std::vector<float> minValue_;
  std::vector<long long> minFrame_;
  int minHead_ = 0, minCount_ = 0;
  long long frame_ = 0;
  // The released gain, and its moving average over the window (what is applied).
  float released_ = 1;
  std::vector<float> average_;
  int averageAt_ = 0;
  double gainSum_;
};

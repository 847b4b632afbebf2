#include "engine/audio/audio_limiter.h"

#include <algorithm>
#include <cmath>

AudioLimiter::AudioLimiter(int sampleRate, float ceiling, float lookAheadSeconds, float releaseSeconds)
    : ceiling_(ceiling),
      window_(std::max(1, static_cast<int>(std::lround(lookAheadSeconds * sampleRate)))),
      releaseStep_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * sampleRate))),
      delay_(2 * window_, 0.0f),
      minValue_(window_ + 1),
      minFrame_(window_ + 1),
      average_(window_, 1.0f),
      gainSum_(window_) {}

// Why it never overshoots: a peak at frame t wants gain g. The sliding minimum holds g (or less) for the next
// window frames, the released gain follows a fall at once, so every value the average sees for the window after
// t is at most g; the peak leaves the delay line exactly when that average is applied to it.
void AudioLimiter::process(float* stereo, int frames) {
  const int capacity = window_ + 1;
  for (int i = 0; i < frames; ++i) {
    float left = stereo[2 * i], right = stereo[2 * i + 1];
    float peak = std::max(std::fabs(left), std::fabs(right));
    float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;

    while (minCount_ > 0 && minValue_[(minHead_ + minCount_ - 1) % capacity] >= wanted) --minCount_;
    int back = (minHead_ + minCount_) % capacity;
    minValue_[back] = wanted;
    minFrame_[back] = frame_;
    ++minCount_;
    while (minFrame_[minHead_] <= frame_ - window_) {
      minHead_ = (minHead_ + 1) % capacity;
      --minCount_;
    }
    float held = minValue_[minHead_];

    released_ = held < released_ ? held : released_ + (held - released_) * releaseStep_;
    gainSum_ += released_ - average_[averageAt_];
    average_[averageAt_] = released_;
    averageAt_ = (averageAt_ + 1) % window_;
    float gain = static_cast<float>(gainSum_ / window_);

    // The delay line holds window_ frames; the oldest one goes out now.
    delay_[2 * delayAt_] = left;
    delay_[2 * delayAt_ + 1] = right;
    int oldest = (delayAt_ + 1) % window_;
    delayAt_ = oldest;
    // The clamp only catches rounding in the average: the gain has already done the limiting.
    stereo[2 * i] = std::clamp(delay_[2 * oldest] * gain, -1.0f, 1.0f);
    stereo[2 * i + 1] = std::clamp(delay_[2 * oldest + 1] * gain, -1.0f, 1.0f);
    ++frame_;
  }
}

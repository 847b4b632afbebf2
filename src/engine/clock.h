#pragma once
// The frame clock: times in seconds, sampled once per frame. Scaled time follows the global time scale;
// unscaled (real) time does not. In a fixed-step run real time is derived from the frame count, so runs are exact.
#include <cstdint>

class Clock {
 public:
  float deltaTime() const { return deltaTime_; }                  // scaled frame step
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real frame step
  double time() const { return time_; }                           // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }           // real seconds since start
  int64_t frameCount() const { return frameCount_; }              // frames begun so far (1 during the first)
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Time in the stream the caller asks for.
  double now(bool unscaled) const { return unscaled ? unscaledTime_ : time_; }

  // Begins a frame of `realSeconds` (engine only). With a fixed step the real time is frames × step exactly.
  void beginFrame(double realSeconds, bool fixedStep) {
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(realSeconds);
    unscaledTime_ = fixedStep ? realSeconds * static_cast<double>(frameCount_) : unscaledTime_ + realSeconds;
    deltaTime_ = static_cast<float>(realSeconds * timeScale_);
    time_ += static_cast<double>(deltaTime_);
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1;
};

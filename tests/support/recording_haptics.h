#pragma once
// A vibration motor that notes every pulse it is asked for: engine.setHaptics(std::make_unique<RecordingHaptics>(felt)).
#include <vector>

#include "engine/haptics.h"

struct HapticPulse {
  float strength, seconds;
};

class RecordingHaptics : public Haptics {
 public:
  explicit RecordingHaptics(std::vector<HapticPulse>& felt) : felt_(felt) {}
  bool isAvailable() const override { return true; }
  void pulse(float strength, float seconds) override { felt_.push_back({strength, seconds}); }

 private:
  std::vector<HapticPulse>& felt_;
};

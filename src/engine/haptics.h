#pragma once
// The device's vibration: pulses of a strength (0 … 1) lasting some seconds. Headless runs and machines without
// a motor get the null backend, which does nothing; a window drives the first haptic device or rumbling game
// controller SDL finds (haptics_sdl.cpp).
#include <memory>

class Haptics {
 public:
  virtual ~Haptics() = default;
  // Whether a pulse would be felt.
  virtual bool isAvailable() const { return false; }
  virtual void pulse(float strength, float seconds) {}

  // The null backend headless; windowed, a device's when one has a motor, else the null one.
  static std::unique_ptr<Haptics> chooseBackend(bool headless);
};

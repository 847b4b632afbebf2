/*
 * Maps the game's named vibrations to a strength and length for the engine's haptics, and reads
 * the display's refresh rate.
 */
#include "play/native_bridge.h"

#include "engine/engine.h"

namespace {
struct Pulse {
  float strength;  // 0 … 1
  float seconds;
};

Pulse pulseFor(HapticStrength strength) {
  switch (strength) {
    case HapticStrength::weak: return {0.3f, 0.03f};
    case HapticStrength::medium: return {0.6f, 0.05f};
    case HapticStrength::strong: return {1.0f, 0.08f};
  }
  // Reached only by a value outside the enum, which gives a pulse of no strength or length.
  return {0, 0};
}
}  // namespace

void NativeBridge::playHaptics(Engine& engine, HapticStrength strength) {
  Pulse pulse = pulseFor(strength);
  engine.haptics().pulse(pulse.strength, pulse.seconds);
}

void NativeBridge::playExplosionHaptics(Engine& engine) { engine.haptics().pulse(1.0f, 0.4f); }

bool NativeBridge::proMotionSupport(const Engine& engine) {
  return engine.device().displayRefreshRate >= 120;
}

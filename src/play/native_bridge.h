#pragma once
// The device services the game asks for by name: a vibration pulse by strength (the engine's vibration service:
// felt where the device has a motor, nothing elsewhere and headless) and whether the display can show 120 frames
// a second.
class Engine;

enum class HapticStrength { weak = 1, medium = 2, strong = 3 };

struct NativeBridge {
  // A short pulse: airports when they light up under a drawn route (medium).
  static void playHaptics(Engine& engine, HapticStrength strength);
  // The long, hard pulse of an explosion.
  static void playExplosionHaptics(Engine& engine);
  // The display runs at 120 frames a second or more.
  static bool proMotionSupport(const Engine& engine);
};

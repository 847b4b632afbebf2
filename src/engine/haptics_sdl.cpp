/*
 * Finds the first device that can rumble, haptic devices before joysticks, and wraps it with the
 * SDL subsystems opened for the search. The wrapper then owns both.
 */
#include "engine/haptics_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace {
// Rounds to the nearest millisecond, 0.0166 s giving 17; negative times become 0.
Uint32 milliseconds(float seconds) { return static_cast<Uint32>(std::max(0.0f, seconds) * 1000 + 0.5f); }

// Exactly one of the two device pointers is set, and pulse relies on it.
class SdlHaptics : public Haptics {
 public:
  // Takes the subsystems opened for it and the device found.
  SdlHaptics(Uint32 subsystems, SDL_Haptic* haptic, SDL_Joystick* joystick)
      : subsystems_(subsystems), haptic_(haptic), joystick_(joystick) {}
  ~SdlHaptics() override {
    // Devices are closed before the subsystems they belong to.
    if (haptic_) SDL_HapticClose(haptic_);
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(subsystems_);
  }

  bool isAvailable() const override { return true; }
  void pulse(float strength, float seconds) override {
    float s = std::clamp(strength, 0.0f, 1.0f);
    if (haptic_) {
      SDL_HapticRumblePlay(haptic_, s, milliseconds(seconds));
    } else {
      // The clamp above keeps this within 16 bits: 0.5 gives 32767, 1 gives 65535.
      auto level = static_cast<Uint16>(s * 0xffff);
      SDL_JoystickRumble(joystick_, level, level, milliseconds(seconds));
    }
  }

 private:
  Uint32 subsystems_;
  SDL_Haptic* haptic_;
  SDL_Joystick* joystick_;
};
}  // namespace

std::unique_ptr<Haptics> openSdlHaptics() {
  const Uint32 subsystems = SDL_INIT_HAPTIC | SDL_INIT_JOYSTICK;
  if (SDL_InitSubSystem(subsystems) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
      // The subsystems stay open here, as the new object's destructor quits them.
      return std::make_unique<SdlHaptics>(subsystems, haptic, nullptr);
    }
    SDL_HapticClose(haptic);
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    SDL_Joystick* joystick = SDL_JoystickOpen(i);
    if (!joystick) continue;
    if (SDL_JoystickHasRumble(joystick) == SDL_TRUE) {
      return std::make_unique<SdlHaptics>(subsystems, nullptr, joystick);
    }
    SDL_JoystickClose(joystick);
  }
  // Balances the SDL_InitSubSystem above, as no object took it over.
  SDL_QuitSubSystem(subsystems);
  return nullptr;
}

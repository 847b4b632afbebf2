/*
 * Falls back to the base class, whose methods do nothing, when SDL offers no device.
 */
#include "engine/haptics.h"

#include "engine/haptics_sdl.h"

std::unique_ptr<Haptics> Haptics::chooseBackend(bool headless) {
  if (!headless)
    if (std::unique_ptr<Haptics> device = openSdlHaptics()) return device;
  return std::make_unique<Haptics>();  // does nothing
}

#pragma once
// Vibration through SDL: a haptic device's rumble effect, else a game controller's rumble motors.
#include <memory>

#include "engine/haptics.h"

// None when the machine has no device that can rumble.
std::unique_ptr<Haptics> openSdlHaptics();

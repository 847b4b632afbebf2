/*
 * Asks the device for the explosion haptics once, as it starts.
 */
#include "level/pieces/explosion_effect.h"

#include "play/native_bridge.h"

void ExplosionEffect::onStart() { NativeBridge::playExplosionHaptics(engine()); }

#include "level/pieces/explosion_effect.h"

#include "level/level_effects.h"

void ExplosionEffect::onStart() { LevelEffects::explosionHaptics(); }

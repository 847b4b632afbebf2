#pragma once
// Small models of the level's effects, made in code: the delivery coin, the crashed airplane, the passenger
// floating down on a parachute and the puff of an explosion. Vertex coloured unless noted.
#include <cstdint>

#include "art/palette.h"
#include "engine/render/mesh.h"

// A coin 1 unit across, its faces towards ±Z (it turns to face the camera), centred on the origin.
Mesh makeCoin(const Palette& palette);

// The charred remains of an airplane, about 3 units long, resting on the origin.
Mesh makeWreck(const Palette& palette, uint32_t variant = 0);

// A passenger under a parachute. Submesh 0 is the passenger's cube (the passenger colour's material), centred
// on the origin; submesh 1 the canopy and its lines, vertex coloured. The canopy opens about 2.4 units above.
struct ParachuteSlots {
  static constexpr int cubeMaterialIndex = 0;
  static constexpr int canopyMaterialIndex = 1;
};
Mesh makeParachutePassenger(const Palette& palette, float cubeSize);

// A lumpy ball of fire and smoke, radius about 1: light grey on top, orange below.
Mesh makeExplosionPuff(const Palette& palette, uint32_t variant = 0);

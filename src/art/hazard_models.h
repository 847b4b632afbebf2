#pragma once
// Models of the level hazards, made in code, vertex coloured unless noted. Units are world units; each stands on
// (or is centred on) its origin as noted.
#include "art/palette.h"
#include "engine/render/mesh.h"

// A funnel of wind about 11 units tall, narrow at the ground and wide on top.
Mesh makeTornado(const Palette& palette);

// A Tesla coil about 6 units tall. Submesh 0 is the mast (vertex coloured); submesh 1 the charged rings around
// its top, drawn with the coil's own glowing material.
struct TeslaCoilSlots {
  static constexpr int coilMaterialIndex = 1;
};
Mesh makeTeslaCoil(const Palette& palette);
// A flat ring of radius 0.5 in the ground plane (scaled to the discharge's size); white, for an unlit
// transparent material.
Mesh makeTeslaRing();

// An underwater volcano: a cone rising from the sea bed to just over the surface, a glowing crater on top.
Mesh makeVolcano(const Palette& palette);
// A lava blob of radius about 2, centred on the origin, with two blend shapes that stretch it along X and Z.
Mesh makeLavaBlob(const Palette& palette);

// An air gate: two towers 6 units apart (along X) with a door between them. Blend shape 0 (weight 100) sinks the
// door into the ground: the gate stands open.
Mesh makeAirGate(const Palette& palette);

// Three flat chevrons pointing along −X, a step apart, lying just above y = 0: the wind on a tile, white (the
// material gives the colour and the see-through). `step` is the distance between two chevrons.
inline constexpr float windArrowStep = 3.2f;
Mesh makeWindArrows();

// A storm cloud of lumps about 8 units across, centred on the origin.
Mesh makeStormCloud(const Palette& palette);
// A jagged lightning bolt from the origin about 5 units down, light yellow, for an unlit material.
Mesh makeLightningBolt(uint32_t variant);

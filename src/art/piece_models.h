#pragma once
// Models of the pieces some levels place beside airports, made in code: the drop point's pad, the paratrooper
// falling and walking, the portal's ring and the orb it throws, the drifting balloon, the Christmas level's
// sleigh and its mountain before and after the blast. Local frames: origin on the ground (or at the flight
// height where said), +Y up, +Z forward. Vertex coloured unless a slot says otherwise.
#include "art/airplane_models.h"
#include "art/palette.h"
#include "engine/render/mesh.h"

// A landing pad 6.4 units across with a pole and flag. Submesh 0 shows the accepted colour (the ring and the
// flag, white), submesh 1 the rest.
struct DropPadSlots {
  static constexpr int colorMaterialIndex = 0;
  static constexpr int bodyMaterialIndex = 1;
  static constexpr float smokeHeight = 0.4f;  // where the coloured smoke rises from
};
Mesh makeDropPad(const Palette& palette);

// A paratrooper about 1.1 units tall standing on the origin, facing +Z, arms forward to hold a passenger cube
// at `carriedCube`.
struct TrooperShape {
  static constexpr Vec3 carriedCube{0, 0.62f, 0.34f};
};
Mesh makeTrooper(const Palette& palette);
// Its open canopy, the lines reaching down to the trooper's shoulders.
Mesh makeTrooperCanopy(const Palette& palette);

// A portal: a standing ring 6 units across whose mouth faces ±Z, its centre at `mouthHeight` above the ground,
// on a plinth. Submesh 0 is the ring (vertex coloured, lit, glows); submesh 1 the inner band in the portal's
// own colour (white).
struct PortalSlots {
  static constexpr int ringMaterialIndex = 0;
  static constexpr int bandMaterialIndex = 1;
  static constexpr float mouthHeight = 5;
  static constexpr float mouthRadius = 2.6f;
};
Mesh makePortalRing(const Palette& palette);
// The swirl that fills the mouth while something passes, centred on the origin in the XY plane; white spiral
// arms fading out towards the rim (its material gives the colour).
Mesh makePortalSwirl();
// The bright ball that flies from one portal to the other, radius 0.9, white.
Mesh makePortalOrb();

// A hot-air balloon about 5 units tall with its middle (the envelope's widest ring) on the origin.
Mesh makeBalloon(const Palette& palette, Color stripe);

// A sleigh pulled by two reindeer, as an airplane model (its presents are the passenger cubes).
AirplaneModel makeSleigh(const Palette& palette);

// A snowy mountain about 13 units tall and 16 across, whole, and the same after a blast took its top off.
Mesh makeChristmasMountain(const Palette& palette);
Mesh makeBlastedMountain(const Palette& palette);

#pragma once
// The two airplane models, made in code. Local frame: origin on the ground under the airplane's middle, nose
// along +Z, up +Y. Passengers ride as cubes on seats along the top of the fuselage; the cubes are separate
// objects so each can grow and shrink on its own.
#include <vector>

#include "art/palette.h"
#include "engine/render/mesh.h"

struct AirplaneModel {
  static constexpr int colorMaterialIndex = 0;  // body slot showing the passenger colour (wing tips, fin, stripe)
  static constexpr int bodyMaterialIndex = 1;   // the rest, vertex coloured

  Mesh body;
  // A flat silhouette a little larger than the airplane, just under its belly: drawn in a plain colour it
  // rings the airplane when selected. White; the colour comes from its material.
  Mesh outline;
  // Propeller blades and spinner about the local origin, spinning about +Z, to sit at `propellerHub`.
  // Empty for jets.
  Mesh propeller;
  Vec3 propellerHub{0, 0, 0};
  std::vector<Vec3> seatPositions;  // cube centres; their number is the airplane's capacity
  float seatSize = 0.3f;            // edge of a passenger cube on board
  float length = 0, wingspan = 0;
};

// A small propeller airplane with four seats.
AirplaneModel makeLightAirplane(const Palette& palette);
// A twin-jet with six seats.
AirplaneModel makeHeavyAirplane(const Palette& palette);

// A passenger: a cube with softened edges, centred on the origin, white (its colour comes from its material).
Mesh makePassengerCube(float size);

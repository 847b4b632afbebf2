#pragma once
// The airport, made in code. Local frame: origin at the centre of the runway on the tile top, the runway along
// local X; airplanes land from −X (the left side) and take off towards +X. Mirroring the airport's landing
// direction is the runway material's business ("_VerticalTextureScale" −1 turns its markings round).
#include <memory>
#include <vector>

#include "art/palette.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

struct AirportModel {
  // Material slots of `body`.
  static constexpr int colorMaterialIndex = 0;         // the airport's colour: roof, kerb, tower cap
  static constexpr int landingStripMaterialIndex = 1;  // the runway: a material with the runway texture
  static constexpr int structureMaterialIndex = 2;     // everything else, in vertex colours

  Mesh body;
  // A flat band around the airport with an arrow on the landing (−X) side, white: the colour comes from its
  // material. Mirror it along local X (scale x = −1) to show the right side.
  Mesh outline;
  // Centres of the waiting passengers' cubes (15 places in two rows, nearest the runway first).
  std::vector<Vec3> passengerSlots;
  Vec3 dockPoint{0, 0, 0};  // where a docked airplane stands, on the runway
  Vec3 markPoint{0, 0, 0};  // over the tower, where the colour's mark floats in colour-blind mode
  float runwayLength = 0;
};

// Large beside the airport: a waiting passenger must show on a phone's screen.
inline constexpr float passengerCubeSize = 1.15f;

AirportModel makeAirport(const Palette& palette);

// The runway's markings, for uv with u across the runway and v along it: the landing end (threshold bars and
// arrows pointing along +v) at v = 0.
std::shared_ptr<Texture> makeRunwayTexture(const Palette& palette);

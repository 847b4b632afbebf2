#pragma once
// The materials the procedural models draw with. Make one set per level and share it: renderers that share a
// material are what static batching merges, so a whole map of tiles costs a draw call or two.
#include <memory>

#include "art/palette.h"
#include "engine/render/material.h"

struct ModelMaterials {
  std::shared_ptr<Material> scenery;  // vertex colours, lit: tiles, scenery, airport structure, airplane bodies
  std::shared_ptr<Material> water;    // the moving water surface (submesh 1 of a water tile)
  std::shared_ptr<Material> runway;   // lit, with the runway markings (an airport's landing-strip slot)

  static ModelMaterials make(const Palette& palette);
};

// A plain, unlit colour for outlines and highlights.
std::shared_ptr<Material> makeOutlineMaterial(Color color);
// A lit plain colour, the look of a passenger colour on cubes, airports and airplanes.
std::shared_ptr<Material> makeColorMaterial(Color color, const std::string& name = "");

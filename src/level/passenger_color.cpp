/*
 * Builds a colour's materials from its plain colour and picks the mesh its passengers show.
 */
#include "level/passenger_color.h"

#include "engine/render/material.h"

void PassengerColor::makeMaterials() {
  material = Material::create(shaders::lit, color, id);
  unlitMaterial = Material::create(shaders::unlit, color, id + " outline");
  clippedMaterial = Material::create(shaders::lit, color, id + " reflection");
  clippedMaterial->enableKeyword("CLIP_HEIGHT");
  clippedMaterial->setFloat(MaterialProperty::clipHeight, 0);
  // The weights add up to 1, so white stays 1, while pure red becomes 0.299.
  float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  greyscaleMaterial = Material::create(shaders::lit, Color{grey, grey, grey, color.a}, id + " greyscale");
}

std::shared_ptr<Mesh> passengerMeshOf(const PassengerColor* color, const std::shared_ptr<Mesh>& cube,
                                      const PassengerMarkMeshes* marks) {
  // The mark is this colour's own, not its alternative's; whatever is lacking, the cube is shown.
  if (!color || !marks || color->mark == PassengerMark::none || !color->colorblind()) return cube;
  auto it = marks->find(color->mark);
  return it == marks->end() ? cube : it->second;
}

/*
 * Creates the materials the models draw with: white scenery, water tinted from the palette, and a
 * white runway whose colours come from a texture made with the same palette. Nothing is kept here
 * between calls.
 */
#include "art/model_materials.h"

#include "art/airport_model.h"

ModelMaterials ModelMaterials::make(const Palette& palette) {
  ModelMaterials m;
  m.scenery = Material::create(shaders::vertexColor, Color::white(), "scenery");
  m.water = Material::create(shaders::water, palette.water, "water");
  m.runway = Material::create(shaders::lit, Color::white(), "runway");
  m.runway->setMainTexture(makeRunwayTexture(palette));
  return m;
}

std::shared_ptr<Material> makeOutlineMaterial(Color color) {
  return Material::create(shaders::unlit, color, "outline");
}

std::shared_ptr<Material> makeColorMaterial(Color color, const std::string& name) {
  return Material::create(shaders::lit, color, name);
}

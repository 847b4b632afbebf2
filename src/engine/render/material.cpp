/*
 * Stores a material's property values in one list per type and gives the material a new version
 * number with every edit made through a setter. Getters search the list of their own type and fall
 * back to the caller's value. The name, shader and queue are plain public fields, so writing them
 * leaves the version as it was.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

Material::Material(std::string shader_, std::string name_) : name(std::move(name_)), shader(std::move(shader_)) {
  // Tests the member, because the parameter shader_ has already been moved from. The queue is
  // chosen only here: changing the shader later does not move the material to another queue.
  if (shader == shaders::transparent || shader == shaders::ui) renderQueue = static_cast<int>(RenderQueue::transparent);
  if (shader == shaders::stencilMask) renderQueue = static_cast<int>(RenderQueue::stencilMasks);
}

std::shared_ptr<Material> Material::create(std::string shader, Color color, std::string name) {
  auto m = std::make_shared<Material>(std::move(shader), std::move(name));
  m->setColor(color);
  return m;
}

void Material::setFloat(MaterialProperty property, float value) {
  floats_.set(property, value);
  version_ = nextRenderDataVersion();
}

float Material::getFloat(MaterialProperty property, float fallback) const {
  const float* value = floats_.find(property);
  return value ? *value : fallback;
}

void Material::setColor(MaterialProperty property, Color value) {
  colors_.set(property, value);
  version_ = nextRenderDataVersion();
}

Color Material::getColor(MaterialProperty property, Color fallback) const {
  const Color* value = colors_.find(property);
  return value ? *value : fallback;
}

void Material::setVector(MaterialProperty property, Vec4 value) {
  vectors_.set(property, value);
  version_ = nextRenderDataVersion();
}

Vec4 Material::getVector(MaterialProperty property, Vec4 fallback) const {
  const Vec4* value = vectors_.find(property);
  return value ? *value : fallback;
}

void Material::setTexture(MaterialProperty property, std::shared_ptr<Texture> texture) {
  // A null texture is stored as an entry too, so hasProperty() then reports the property as set.
  textures_.set(property, std::move(texture));
  version_ = nextRenderDataVersion();
}

std::shared_ptr<Texture> Material::getTexture(MaterialProperty property) const {
  const std::shared_ptr<Texture>* value = textures_.find(property);
  return value ? *value : nullptr;
}

bool Material::hasProperty(MaterialProperty property) const {
  return floats_.find(property) || colors_.find(property) || vectors_.find(property) || textures_.find(property);
}

std::optional<Vec4> Material::findColorOrVector(MaterialProperty property) const {
  // The colour wins when both lists hold the property.
  if (const Color* c = colors_.find(property)) return c->vec4();
  if (const Vec4* v = vectors_.find(property)) return *v;
  return std::nullopt;
}

void Material::setStencil(Stencil stencil) {
  stencil_ = stencil;
  version_ = nextRenderDataVersion();
}

void Material::enableKeyword(const std::string& keyword) {
  keywords_.insert(keyword);
  version_ = nextRenderDataVersion();
}

void Material::disableKeyword(const std::string& keyword) {
  keywords_.erase(keyword);
  version_ = nextRenderDataVersion();
}

std::shared_ptr<Material> Material::clone() const {
  // The copy constructor duplicates the value lists, but textures are held by shared pointer, so
  // both materials refer to the same texture objects.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (copy)";
  // The copied version would equal the original's, and versions must be unique across the run.
  copy->version_ = nextRenderDataVersion();
  return copy;
}

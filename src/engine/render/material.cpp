#include "engine/render/material.h"

#include "engine/render/texture.h"

Material::Material(std::string shader_, std::string name_) : name(std::move(name_)), shader(std::move(shader_)) {
  if (shader == shaders::transparent || shader == shaders::ui) renderQueue = static_cast<int>(RenderQueue::transparent);
}

std::shared_ptr<Material> Material::create(std::string shader, Color color, std::string name) {
  auto m = std::make_shared<Material>(std::move(shader), std::move(name));
  m->setColor(color);
  return m;
}

void Material::setFloat(const std::string& property, float value) {
  floats_[property] = value;
  version_ = nextRenderDataVersion();
}

float Material::getFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setColor(const std::string& property, Color value) {
  colors_[property] = value;
  version_ = nextRenderDataVersion();
}

Color Material::getColor(const std::string& property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

void Material::setVector(const std::string& property, Vec4 value) {
  vectors_[property] = value;
  version_ = nextRenderDataVersion();
}

Vec4 Material::getVector(const std::string& property, Vec4 fallback) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? fallback : it->second;
}

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
  textures_[property] = std::move(texture);
  version_ = nextRenderDataVersion();
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::hasProperty(const std::string& property) const {
  return floats_.count(property) || colors_.count(property) || vectors_.count(property) || textures_.count(property);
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
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (copy)";
  copy->version_ = nextRenderDataVersion();
  return copy;
}

#include "engine/render/texture.h"

#include <stb/stb_image.h>

std::shared_ptr<Texture> Texture::solid(Color color, int size) {
  auto t = std::make_shared<Texture>();
  t->name = "solid";
  t->width = t->height = size;
  auto byte = [](float v) { return static_cast<uint8_t>(math::clamp01(v) * 255.0f + 0.5f); };
  for (int i = 0; i < size * size; ++i) {
    t->pixels.push_back(byte(color.r));
    t->pixels.push_back(byte(color.g));
    t->pixels.push_back(byte(color.b));
    t->pixels.push_back(byte(color.a));
  }
  return t;
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->isRenderTarget = true;
  return t;
}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_set_flip_vertically_on_load(1);
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = "cannot read picture '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->name = path;
  t->width = w;
  t->height = h;
  t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return t;
}

Color Texture::pixel(int x, int y) const {
  if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

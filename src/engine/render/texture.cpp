/*
 * Builds textures from a plain colour, from a picture file, or as an empty render target that only
 * carries a size. A file is decoded either at once or on another thread; in the second case the
 * size is known immediately and the pixels arrive later. waitForPixels() is where that later
 * result is moved into the texture, and pixel() calls it first. Code that reads the pixels member
 * directly must call it too.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>

std::shared_ptr<Texture> Texture::solid(Color color, int size) {
  auto t = std::make_shared<Texture>();
  t->name = "solid";
  t->width = t->height = size;
  // Adding 0.5 rounds to the nearest step instead of down: 0.5 gives 127.5 + 0.5 = 128. Clamping
  // first keeps the cast within a byte, so 1 gives 255.5, cut to 255.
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

namespace {
std::string cannotRead(const std::string& path) {
  return "cannot read picture '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
}

// The pixels, rows bottom to top; empty with `error` set when the file cannot be decoded.
std::vector<uint8_t> decode(const std::string& path, int& w, int& h, std::string& error) {
  int channels = 0;
  stbi_set_flip_vertically_on_load_thread(1);  // the decoder's settings are per thread
  // The final 4 makes stb_image deliver RGBA whatever the file holds; channels receives the file's
  // own count and is not needed.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = cannotRead(path);
    return {};
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return pixels;
}
}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::string failure;
  std::vector<uint8_t> pixels = decode(path, w, h, failure);
  // Failure is told by the message, which cannotRead() never leaves empty.
  if (!failure.empty()) {
    if (error) *error = failure;
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->name = path;
  t->width = w;
  t->height = h;
  t->pixels = std::move(pixels);
  return t;
}

std::shared_ptr<Texture> Texture::loadInBackground(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(path.c_str(), &w, &h, &channels)) {
    if (error) *error = cannotRead(path);
    return nullptr;
  }
  auto t = std::make_shared<Texture>();
  t->name = path;
  t->width = w;
  t->height = h;
  // The task captures copies and never touches the texture, so the caller may use or drop it
  // meanwhile. Dropping the last reference still blocks until the decoding ends, as futures from
  // std::async do.
  t->decoding_ = std::async(std::launch::async, [path, w, h] {
                   Decoded d;
                   int dw = 0, dh = 0;
                   d.pixels = decode(path, dw, dh, d.error);
                   // The size was already published from the header, and pixel() indexes by it. A
                   // 64 × 64 picture replaced by a 32 × 32 one would give 4096 bytes where 16384
                   // are expected.
                   if (d.error.empty() && (dw != w || dh != h)) {
                     d.error = "picture '" + path + "' changed while it was read";
                     d.pixels.clear();
                   }
                   return d;
                 }).share();
  return t;
}

bool Texture::waitForPixels(std::string* error) const {
  if (!decoding_.valid()) return true;
  const Decoded& d = decoding_.get();
  // Filled in place: the pixels are what a loaded picture's always were, only later.
  const_cast<Texture*>(this)->pixels = d.pixels;
  // Copied before the future is reset, because d refers to data the future keeps alive.
  std::string failure = d.error;
  decoding_ = {};
  if (!failure.empty() && error) *error = failure;
  return failure.empty();
}

Color Texture::pixel(int x, int y) const {
  waitForPixels();
  // The empty test covers render targets and failed decodes, which have a size but no pixels.
  if (pixels.empty() || x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // Row 0 is the bottom one. In a picture 4 wide, (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Mipmap levels made on the CPU are the bytes the driver's own mipmap generation makes, for even and odd sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/mip_levels.h"
#include "support/gl_fixture.h"

namespace {

// Noise: every channel and neighbour differs, so rounding and weights show.
std::vector<uint8_t> noise(int width, int height) {
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  uint32_t state = 12345;
  for (uint8_t& b : out) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(state >> 24);
  }
  return out;
}

// Every level below the first as the driver makes them.
std::vector<std::vector<uint8_t>> driverLevels(const std::vector<uint8_t>& pixels, int width, int height) {
  GLuint texture = 0, framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::vector<uint8_t>> levels;
  for (int level = 1; width > 1 || height > 1; ++level) {
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<uint8_t>& read = levels.emplace_back(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return levels;
}

class MipLevelsTest : public GlSceneTest {};

TEST_F(MipLevelsTest, AreTheBytesTheDriverMakes) {
  struct Size {
    int width, height;
  };
  // Square, tall with an odd step (384 → … → 3 → 1, as the runway markings go), wide, and odd both ways.
  for (Size size : {Size{16, 16}, Size{8, 48}, Size{32, 4}, Size{10, 6}, Size{5, 7}, Size{9, 11}, Size{3, 1}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    std::vector<uint8_t> pixels = noise(size.width, size.height);
    std::vector<std::vector<uint8_t>> expected = driverLevels(pixels, size.width, size.height);
    std::vector<uint8_t> above = pixels, made;
    int w = size.width, h = size.height;
    for (size_t level = 0; level < expected.size(); ++level) {
      halveMipLevel(above.data(), w, h, made);
      w = std::max(w / 2, 1);
      h = std::max(h / 2, 1);
      size_t differ = 0;
      for (size_t i = 0; i < made.size(); ++i) differ += made[i] != expected[level][i];
      EXPECT_EQ(made.size(), expected[level].size()) << "level " << level + 1;
      EXPECT_EQ(differ, 0u) << "level " << level + 1 << " (" << w << "x" << h << ")";
      above = made;
    }
  }
}

}  // namespace

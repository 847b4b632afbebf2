#pragma once
// Draws a scene's render data with OpenGL ES 3.0 (a desktop 3.3 core context runs the same code): a shadow map of
// the directional light, then every camera in depth order (render-texture cameras first) with opaque geometry
// front to back, transparent geometry and particles back to front, and last the overlay in screen pixels.
// Needs a current GL context for its whole life.
#include <cstdint>
#include <memory>
#include <vector>

class Scene;
class Texture;

struct RenderStats {
  int drawCalls = 0;
  long long triangles = 0;
  int shadowDrawCalls = 0;  // included in drawCalls
};

class GlRenderer {
 public:
  struct Options {
    int shadowMapSize = 2048;  // texels a side
  };
  explicit GlRenderer(Options options);
  GlRenderer() : GlRenderer(Options{}) {}
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws one frame into the current default framebuffer of `width` × `height` pixels.
  void render(Scene& scene, int width, int height);
  const RenderStats& lastStats() const;

  // Waits until the GPU has finished everything drawn so far (for timing frames).
  void finish() const;

  // The default framebuffer as RGBA bytes, rows bottom to top.
  std::vector<uint8_t> readPixels(int width, int height) const;
  // A render texture's pixels (rows bottom to top); empty when no camera has drawn into it.
  std::vector<uint8_t> readTarget(const Texture& target) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

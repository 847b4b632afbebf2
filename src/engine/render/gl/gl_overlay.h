#pragma once
// Draws a scene's overlay list (the interface) over everything, in screen pixels and submission order, without
// depth. Neighbouring batches that draw alike go out as one draw.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"

class Scene;
struct GlDevice;

class OverlayPass {
 public:
  void draw(Scene& scene, int width, int height, GlDevice& gpu);

 private:
  std::vector<std::unique_ptr<Mesh>> runs_;  // merged neighbouring batches, reused frame to frame
};

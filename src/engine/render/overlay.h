#pragma once
// Screen-space drawing over the 3-D scene, submitted by the interface toolkit every frame and drawn by the
// backend in submission order. Vertices are in screen pixels (origin bottom-left, z ignored), coloured per vertex,
// triangles of either winding (no face culling). The engine empties the list at the start of every frame; the
// toolkit submits just before rendering, so the batches of the last frame stay readable after it.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"

class Texture;

struct OverlayBatch {
  const Mesh* mesh = nullptr;         // owned by the submitting component, alive until the frame ends
  std::shared_ptr<Texture> texture;   // nullptr: plain vertex colour
  Color tint = Color::white();        // multiplies the vertex colours (canvas-group alpha goes here)
  bool clipped = false;
  Rect clip;                          // screen pixels, when clipped
  bool alphaOnlyTexture = false;      // the texture is a glyph atlas: coverage in its alpha channel
};

class OverlayList : public SceneService {
 public:
  explicit OverlayList(Scene&) {}
  void clear() { batches_.clear(); }
  void add(const OverlayBatch& batch) { batches_.push_back(batch); }
  const std::vector<OverlayBatch>& batches() const { return batches_; }

 private:
  std::vector<OverlayBatch> batches_;
};

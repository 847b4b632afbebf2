#pragma once
// Screen-space drawing over the 3-D scene, submitted by the interface toolkit every frame and drawn by the
// backend in submission order. Vertices are in screen pixels (origin bottom-left), coloured per vertex, their z
// saying what they sample (OverlaySource), triangles of either winding (no face culling). The engine empties the list at the start of every frame; the
// toolkit submits just before rendering, so the batches of the last frame stay readable after it.
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"

class Texture;

// What one overlay vertex samples, as its z: pictures, lettering and plain colour can then go out in one draw.
enum class OverlaySource { colour = 0, texture = 1, glyphs = 2 };

struct OverlayBatch {
  const Mesh* mesh = nullptr;         // owned by the submitting component, alive until the frame ends
  std::shared_ptr<Texture> texture;   // sampled by `texture` vertices (colour times texel)
  std::shared_ptr<Texture> glyphs;    // a glyph atlas: `glyphs` vertices take their coverage from its alpha
  Color tint = Color::white();        // multiplies the vertex colours (canvas-group alpha goes here)
  bool clipped = false;
  Rect clip;                          // screen pixels, when clipped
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

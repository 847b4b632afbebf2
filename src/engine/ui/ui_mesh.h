#pragma once
// The triangles of one interface graphic, in its rectangle's local units, grouped by texture. A graphic fills it in
// populateMesh; the toolkit moves it to the screen and merges graphics into draw batches.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"

class Texture;

struct UIVertex {
  Vec2 position{0, 0};
  Vec2 uv{0, 0};
  Color color = Color::white();
};

struct UIMeshPart {
  std::shared_ptr<Texture> texture;  // nullptr: plain colour
  bool alphaOnly = false;            // a glyph atlas: coverage in alpha, colour from the vertices
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
};

class UIMesh {
 public:
  void clear();
  // The part to add to: the last one when it has this texture, else a new one (draw order is kept).
  UIMeshPart& part(const std::shared_ptr<Texture>& texture, bool alphaOnly = false);
  // An axis-aligned quad.
  void addQuad(UIMeshPart& part, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
  // A quad from four corners (lower-left, upper-left, upper-right, lower-right) and their uvs.
  void addQuad(UIMeshPart& part, const Vec2 corners[4], const Vec2 uvs[4], Color color);
  // A fan around the first point.
  void addFan(UIMeshPart& part, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color);

  std::span<const UIMeshPart> parts() const { return {parts_.data(), used_}; }
  size_t vertexCount() const;

 private:
  std::vector<UIMeshPart> parts_;
  size_t used_ = 0;  // parts in use; the rest keep their storage for the next fill
};

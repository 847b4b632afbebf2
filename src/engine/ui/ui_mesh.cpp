/*
 * Collects vertices and indices into parts that are reused from one fill to the next: clear()
 * empties those in use but keeps their buffers, and part() hands them out again in order.
 */
#include "engine/ui/ui_mesh.h"

void UIMesh::clear() {
  for (size_t i = 0; i < used_; ++i) {
    parts_[i].vertices.clear();
    parts_[i].indices.clear();
    // Released here so that an idle part does not keep a texture alive.
    parts_[i].texture.reset();
  }
  used_ = 0;
}

UIMeshPart& UIMesh::part(const std::shared_ptr<Texture>& texture, bool alphaOnly) {
  // Only the last part is considered: textures A, B, A give three parts, so the second A is still
  // drawn over B.
  if (used_ > 0 && parts_[used_ - 1].texture == texture && parts_[used_ - 1].alphaOnly == alphaOnly)
    return parts_[used_ - 1];
  // Growing may move the parts, so a reference from an earlier call must not be used after this
  // one.
  if (used_ == parts_.size()) parts_.emplace_back();
  UIMeshPart& p = parts_[used_++];
  p.texture = texture;
  p.alphaOnly = alphaOnly;
  return p;
}

void UIMesh::addQuad(UIMeshPart& part, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
  const Vec2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
  const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  addQuad(part, corners, uvs, color);
}

void UIMesh::addQuad(UIMeshPart& part, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
  auto base = static_cast<uint32_t>(part.vertices.size());
  for (int i = 0; i < 4; ++i) part.vertices.push_back({corners[i], uvs[i], color});
  // Two triangles sharing a diagonal: with base 4 they are 4, 5, 6 and 6, 7, 4.
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) part.indices.push_back(base + i);
}

void UIMesh::addFan(UIMeshPart& part, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color) {
  // Fewer than three points add nothing. Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4.
  // `uvs` needs an entry for each point.
  if (points.size() < 3) return;
  auto base = static_cast<uint32_t>(part.vertices.size());
  for (size_t i = 0; i < points.size(); ++i) part.vertices.push_back({points[i], uvs[i], color});
  for (uint32_t i = 1; i + 1 < points.size(); ++i) {
    part.indices.push_back(base);
    part.indices.push_back(base + i);
    part.indices.push_back(base + i + 1);
  }
}

size_t UIMesh::vertexCount() const {
  size_t n = 0;
  for (size_t i = 0; i < used_; ++i) n += parts_[i].vertices.size();
  return n;
}

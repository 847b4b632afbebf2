/*
 * Edits and measures triangle meshes held as parallel vertex arrays plus one index list per
 * submesh. The methods here that replace or rebuild data finish with markChanged(); code that
 * writes through the reference from triangles() has to call it itself.
 */
#include "engine/render/mesh.h"

void Mesh::clear() {
  vertices.clear();
  normals.clear();
  colors.clear();
  uv.clear();
  // Empties each list but keeps the number of submeshes, so their storage can be refilled.
  for (auto& s : submeshes) s.clear();
  blendShapes.clear();
  markChanged();
}

std::vector<uint32_t>& Mesh::triangles(int submesh) {
  // Asking for a missing submesh creates it and any before it. That growth can move the lists, so
  // references from earlier calls may no longer be valid.
  if (static_cast<int>(submeshes.size()) <= submesh) submeshes.resize(submesh + 1);
  return submeshes[submesh];
}

const std::vector<uint32_t>& Mesh::triangles(int submesh) const {
  static const std::vector<uint32_t> none;
  return submesh < static_cast<int>(submeshes.size()) ? submeshes[submesh] : none;
}

void Mesh::setTriangles(std::vector<uint32_t> indices, int submesh) {
  triangles(submesh) = std::move(indices);
  markChanged();
}

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vec3{0, 0, 0});
  for (const auto& list : submeshes)
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
      // A triangle with an index outside the vertex array is skipped whole.
      if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
      // Clockwise triangles face the viewer (left-handed): the face normal is (b - a) x (c - a).
      Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
      // The cross product is left unnormalized: its length is twice the triangle's area, so larger
      // faces weigh more in the sum.
      normals[a] += n;
      normals[b] += n;
      normals[c] += n;
    }
  for (Vec3& n : normals) n = math::normalized(n);
  markChanged();
}

Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  // Starts as a zero-size box at the first vertex, so the origin is not included by accident.
  Bounds b{vertices[0], {0, 0, 0}};
  for (const Vec3& v : vertices) b.encapsulate(v);
  return b;
}

size_t Mesh::triangleCount() const {
  size_t n = 0;
  for (const auto& s : submeshes) n += s.size() / 3;
  return n;
}

void Mesh::append(const Mesh& other, const Mat4& transform, int submesh) {
  // Taken before vertices are added: with 4 vertices already here, the other mesh's index 2
  // becomes 6.
  uint32_t base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform scale.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  // Attributes are carried over only if this mesh has one per vertex so far; an empty mesh
  // qualifies, as both sizes are 0.
  bool withNormals = !other.normals.empty() && (normals.size() == vertices.size());
  bool withColors = !other.colors.empty() && (colors.size() == vertices.size());
  bool withUv = !other.uv.empty() && (uv.size() == vertices.size());
  for (size_t i = 0; i < other.vertices.size(); ++i) {
    vertices.push_back(math::transformPoint(transform, other.vertices[i]));
    if (withNormals) normals.push_back(math::normalized(normalMatrix * other.normals[i]));
    if (withColors) colors.push_back(other.colors[i]);
    if (withUv) uv.push_back(other.uv[i]);
  }
  auto& target = triangles(submesh);
  for (const auto& list : other.submeshes)
    for (uint32_t index : list) target.push_back(base + index);
  markChanged();
}

void Mesh::copyFrom(const Mesh& other) {
  name = other.name;
  vertices = other.vertices;
  normals = other.normals;
  colors = other.colors;
  uv = other.uv;
  submeshes = other.submeshes;
  blendShapes = other.blendShapes;
  dynamic = other.dynamic;
  markChanged();
}

#pragma once
// Triangle mesh data, platform-neutral: positions, normals, colours, uvs, triangle lists per material slot and
// blend shapes. Whoever changes the arrays calls markChanged(), so a drawing backend knows to upload again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/data_version.h"

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltaVertices;  // one per vertex
  std::vector<Vec3> deltaNormals;   // empty, or one per vertex
};

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;   // empty, or one per vertex
  std::vector<Color> colors;   // empty, or one per vertex
  std::vector<Vec2> uv;        // empty, or one per vertex
  std::vector<std::vector<uint32_t>> submeshes;  // triangle index lists, one per material slot
  std::vector<BlendShape> blendShapes;
  // Drawing hint for meshes rebuilt often: keep a buffer that is overwritten in place.
  bool dynamic = false;

  // Empties the arrays, keeping their storage for the next fill.
  void clear();
  std::vector<uint32_t>& triangles(int submesh = 0);
  const std::vector<uint32_t>& triangles(int submesh = 0) const;
  void setTriangles(std::vector<uint32_t> indices, int submesh = 0);
  // Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  Bounds bounds() const;
  size_t triangleCount() const;
  // Appends another mesh moved by `transform`, into submesh `submesh` (merging static scenery).
  void append(const Mesh& other, const Mat4& transform, int submesh = 0);

  // Takes over another mesh's arrays; the version still moves forward.
  void copyFrom(const Mesh& other);

  void markChanged() { version_ = nextRenderDataVersion(); }
  uint64_t version() const { return version_; }  // unique across the run; changes with every markChanged()

 private:
  uint64_t version_ = nextRenderDataVersion();
};

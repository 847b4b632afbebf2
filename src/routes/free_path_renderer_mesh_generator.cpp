#include "routes/free_path_renderer_mesh_generator.h"

#include <algorithm>

#include "routes/programming_error.h"

namespace {
int cornerIndex(FreePathRendererMeshGenerator::Corner corner) {
  switch (corner) {
    case FreePathRendererMeshGenerator::Corner::startLeft:
    case FreePathRendererMeshGenerator::Corner::startRight:
    case FreePathRendererMeshGenerator::Corner::endLeft:
    case FreePathRendererMeshGenerator::Corner::endRight:
      return static_cast<int>(corner);
  }
  throw ProgrammingError("Unknown corner");
}
}  // namespace

FreePathRendererMeshGenerator::FreePathRendererMeshGenerator()
    : vertexBuffer(4 * initialSegments, Vec3{0, 0, 0}),
      normalBuffer(4 * initialSegments, Vec3{0, 0, 0}),
      indexBuffer(6 * initialSegments, 0) {}

void FreePathRendererMeshGenerator::setPoints(const Multilist& path) {
  points = path;
  buildMeshData();
}

int FreePathRendererMeshGenerator::cornerVertexIndex(int segment, Corner corner) {
  return 4 * segment + cornerIndex(corner);
}

std::array<Vec3, 4> FreePathRendererMeshGenerator::segmentCorners(int segment, int pointCount) const {
  Vec3 p = points[segment];
  Vec3 q = points[segment + 1];
  Vec3 side = glm::cross(math::normalized(q - p), math::up);
  float halfWidth = math::clamp01(static_cast<float>(segment - pointCount + 5) / 5.0f) + 0.4f;
  Vec3 offset = side * halfWidth;
  return {p + offset, p - offset, q + offset, q - offset};
}

Vec3 FreePathRendererMeshGenerator::cornerPosition(int segment, Corner corner) const {
  int c = cornerIndex(corner);
  return segmentCorners(segment, points.count())[static_cast<size_t>(c)];
}

void FreePathRendererMeshGenerator::buildMeshData() {
  const int pointCount = points.count();
  const int segments = pointCount >= 2 ? pointCount - 1 : 0;
  // The fixed buffers fit every route drawn by hand; a longer path grows them rather than overrun them.
  if (static_cast<size_t>(segments) * 4 > vertexBuffer.size()) {
    vertexBuffer.resize(static_cast<size_t>(segments) * 4);
    normalBuffer.resize(static_cast<size_t>(segments) * 4);
    indexBuffer.resize(static_cast<size_t>(segments) * 6);
  }

  // Each segment's corners are needed by itself and both neighbours: keep a window of three.
  std::array<Vec3, 4> previous{}, current{}, next{};
  if (segments > 0) current = segmentCorners(0, pointCount);
  for (int s = 0; s < segments; ++s) {
    bool last = s == segments - 1;
    if (!last) next = segmentCorners(s + 1, pointCount);
    size_t v = static_cast<size_t>(4 * s);
    if (s == 0) {
      vertexBuffer[v] = current[0];
      vertexBuffer[v + 1] = current[1];
    } else {
      vertexBuffer[v] = (current[0] + previous[2]) * 0.5f;
      vertexBuffer[v + 1] = (current[1] + previous[3]) * 0.5f;
    }
    if (last) {
      vertexBuffer[v + 2] = current[2];
      vertexBuffer[v + 3] = current[3];
    } else {
      vertexBuffer[v + 2] = (current[2] + next[0]) * 0.5f;
      vertexBuffer[v + 3] = (current[3] + next[1]) * 0.5f;
    }
    for (size_t k = 0; k < 4; ++k) normalBuffer[v + k] = math::up;
    size_t i = static_cast<size_t>(6 * s);
    uint32_t base = static_cast<uint32_t>(v);
    // Start-left, end-right, start-right and start-left, end-left, end-right.
    indexBuffer[i] = base;
    indexBuffer[i + 1] = base + 3;
    indexBuffer[i + 2] = base + 1;
    indexBuffer[i + 3] = base;
    indexBuffer[i + 4] = base + 2;
    indexBuffer[i + 5] = base + 3;
    previous = current;
    current = next;
  }
  std::fill(vertexBuffer.begin() + 4 * segments, vertexBuffer.end(), Vec3{0, 0, 0});
  std::fill(normalBuffer.begin() + 4 * segments, normalBuffer.end(), Vec3{0, 0, 0});
  std::fill(indexBuffer.begin() + 6 * segments, indexBuffer.end(), 0u);
}

std::shared_ptr<Mesh> FreePathRendererMeshGenerator::generateMesh() {
  if (!generatedMesh) {
    generatedMesh = std::make_shared<Mesh>();
    generatedMesh->name = "route ribbon";
    generatedMesh->dynamic = true;
  }
  Mesh& mesh = *generatedMesh;
  // Assigning into arrays already of this size reuses their storage.
  mesh.vertices = vertexBuffer;
  mesh.normals = normalBuffer;
  mesh.triangles(0) = indexBuffer;
  mesh.markChanged();
  return generatedMesh;
}

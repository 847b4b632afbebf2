/*
 * Turns a path into ribbon vertices and triangles while redoing as little as possible. setPoints()
 * compares the path with the last build, rewrites the segments that differ in the buffers and
 * widens a range of dirty segments; generateMesh() copies that range into the mesh and empties it.
 * Several setPoints() calls may precede one generateMesh(), because the range accumulates until
 * then.
 */
#include "routes/free_path_renderer_mesh_generator.h"

#include <algorithm>
#include <limits>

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
  return segmentCorners(points[segment], points[segment + 1], segment, pointCount);
}

std::array<Vec3, 4> FreePathRendererMeshGenerator::segmentCorners(Vec3 p, Vec3 q, int segment, int pointCount) {
  Vec3 side = glm::cross(math::normalized(q - p), math::up);
  // For 10 points, segment 5 gives 0 / 5 + 0.4 = 0.4 and the last one, segment 8, gives 3 / 5 +
  // 0.4 = 1.0.
  float halfWidth = math::clamp01(static_cast<float>(segment - pointCount + 5) / 5.0f) + 0.4f;
  Vec3 offset = side * halfWidth;
  return {p + offset, p - offset, q + offset, q - offset};
}

Vec3 FreePathRendererMeshGenerator::cornerPosition(int segment, Corner corner) const {
  // Checked first, so an unknown corner throws before the path is read.
  int c = cornerIndex(corner);
  return segmentCorners(segment, points.count())[static_cast<size_t>(c)];
}

void FreePathRendererMeshGenerator::buildMeshData() {
  // Every point is needed by two segments: read the path once instead of walking its parts twice a segment.
  points.toArray(flatPoints_);
  const std::vector<Vec3>& flat = flatPoints_;
  const int pointCount = static_cast<int>(flat.size());
  // A path of one point or none has no segments; the clearing step below then wipes the whole
  // previous ribbon.
  const int segments = pointCount >= 2 ? pointCount - 1 : 0;
  // The fixed buffers fit every route drawn by hand; a longer path grows them rather than overrun them.
  if (static_cast<size_t>(segments) * 4 > vertexBuffer.size()) {
    vertexBuffer.resize(static_cast<size_t>(segments) * 4);
    normalBuffer.resize(static_cast<size_t>(segments) * 4);
    indexBuffer.resize(static_cast<size_t>(segments) * 6);
    // The mesh arrays no longer match in size, so the next load has to copy everything.
    meshLoaded_ = false;
  }

  const int builtPoints = static_cast<int>(builtFrom_.size());
  // The corners of segment t come out as last time: same two points, same half-width (which depends on the
  // point count only over the last five segments).
  auto cornersAsBuilt = [&](int t) {
    if (t < 0 || t + 1 >= pointCount || t + 1 >= builtPoints) return false;
    // When a path grows from 20 to 21 points, segments up to 15 keep the narrow width, but segment
    // 16 goes from 0.6 to 0.4 and no longer counts as built.
    bool sameWidth = pointCount == builtPoints || (t <= pointCount - 5 && t <= builtPoints - 5);
    return sameWidth && flat[static_cast<size_t>(t)] == builtFrom_[static_cast<size_t>(t)] &&
           flat[static_cast<size_t>(t) + 1] == builtFrom_[static_cast<size_t>(t) + 1];
  };
  auto cornersOf = [&](int t) {
    return segmentCorners(flat[static_cast<size_t>(t)], flat[static_cast<size_t>(t) + 1], t, pointCount);
  };
  for (int s = 0; s < segments; ++s) {
    bool last = s == segments - 1;
    // The neighbours matter because shared corners are averaged with theirs. A segment that
    // becomes or stops being the last one changes as well, since the ribbon's outer end is not
    // averaged. If 20 unchanged points gain one more, segments 15 to 19 are rewritten.
    bool asBuilt = s < builtSegments_ && last == (s == builtSegments_ - 1) && cornersAsBuilt(s) &&
                   (s == 0 || cornersAsBuilt(s - 1)) && (last || cornersAsBuilt(s + 1));
    if (asBuilt) continue;
    std::array<Vec3, 4> current = cornersOf(s);
    size_t v = static_cast<size_t>(4 * s);
    if (s == 0) {
      vertexBuffer[v] = current[0];
      vertexBuffer[v + 1] = current[1];
    } else {
      std::array<Vec3, 4> previous = cornersOf(s - 1);
      // The previous segment computes the same average for its end corners, so the two quads share
      // an edge. On a straight path, half-widths of 0.4 and 0.6 meet at 0.5.
      vertexBuffer[v] = (current[0] + previous[2]) * 0.5f;
      vertexBuffer[v + 1] = (current[1] + previous[3]) * 0.5f;
    }
    if (last) {
      vertexBuffer[v + 2] = current[2];
      vertexBuffer[v + 3] = current[3];
    } else {
      std::array<Vec3, 4> next = cornersOf(s + 1);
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
    // A half-open range over the rewritten segments. Unchanged ones in between are copied along
    // with them, which does no harm as their buffer entries are still current.
    dirtyFrom_ = std::min(dirtyFrom_, s);
    dirtyTo_ = std::max(dirtyTo_, s + 1);
  }
  // Past the ribbon the buffers are zero; only what the last build wrote beyond it needs clearing.
  if (segments < builtSegments_) {
    std::fill(vertexBuffer.begin() + 4 * segments, vertexBuffer.begin() + 4 * builtSegments_, Vec3{0, 0, 0});
    std::fill(normalBuffer.begin() + 4 * segments, normalBuffer.begin() + 4 * builtSegments_, Vec3{0, 0, 0});
    std::fill(indexBuffer.begin() + 6 * segments, indexBuffer.begin() + 6 * builtSegments_, 0u);
    // The cleared part joins the range, or the mesh would keep drawing the old tail: going from 19
    // segments to 10 marks 10 up to 19.
    dirtyFrom_ = std::min(dirtyFrom_, segments);
    dirtyTo_ = std::max(dirtyTo_, builtSegments_);
  }
  // Recorded only now, because the comparisons above need the points of the previous build.
  builtFrom_.assign(flat.begin(), flat.end());
  builtSegments_ = segments;
}

std::shared_ptr<Mesh> FreePathRendererMeshGenerator::generateMesh() {
  if (!generatedMesh) {
    generatedMesh = std::make_shared<Mesh>();
    generatedMesh->name = "route ribbon";
    generatedMesh->dynamic = true;
  }
  Mesh& mesh = *generatedMesh;
  std::vector<uint32_t>& triangles = mesh.triangles(0);
  // A partial copy is valid only if the mesh already holds an earlier load of the same size;
  // otherwise all three arrays are replaced.
  if (!meshLoaded_ || mesh.vertices.size() != vertexBuffer.size() || mesh.normals.size() != normalBuffer.size() ||
      triangles.size() != indexBuffer.size()) {
    // Assigning into arrays already of this size reuses their storage.
    mesh.vertices = vertexBuffer;
    mesh.normals = normalBuffer;
    triangles = indexBuffer;
    meshLoaded_ = true;
  } else if (dirtyFrom_ < dirtyTo_) {
    std::copy(vertexBuffer.begin() + 4 * dirtyFrom_, vertexBuffer.begin() + 4 * dirtyTo_, mesh.vertices.begin() + 4 * dirtyFrom_);
    std::copy(normalBuffer.begin() + 4 * dirtyFrom_, normalBuffer.begin() + 4 * dirtyTo_, mesh.normals.begin() + 4 * dirtyFrom_);
    std::copy(indexBuffer.begin() + 6 * dirtyFrom_, indexBuffer.begin() + 6 * dirtyTo_, triangles.begin() + 6 * dirtyFrom_);
  }
  // An empty range that the next build's min and max can extend; a start left at 0 would make
  // every later copy begin at the first segment.
  dirtyFrom_ = std::numeric_limits<int>::max();
  dirtyTo_ = 0;
  mesh.markChanged();
  return generatedMesh;
}

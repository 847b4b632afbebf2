#pragma once
// Builds the flat ribbon of a drawn route: one quad per segment lying on the points, its side along d × up (left
// of the direction of travel), half-width 0.4 that widens to 0.6, 0.8 and 1.0 over the last three segments.
// Neighbouring quads meet at the midpoints of their corners, so the ribbon is closed without overlap. The buffers
// and the mesh are made once and overwritten; past the ribbon they are zero, which draws nothing.
#include <array>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render/mesh.h"
#include "routes/multilist.h"

class FreePathRendererMeshGenerator {
 public:
  enum class Corner : int { startLeft = 0, startRight = 1, endLeft = 2, endRight = 3 };
  static constexpr std::array<Corner, 4> allCorners = {Corner::startLeft, Corner::startRight, Corner::endLeft,
                                                       Corner::endRight};
  static constexpr int initialSegments = 1000;  // grows only for a longer path

  Multilist points;  // the path; its parts are shared, not copied
  std::vector<Vec3> vertexBuffer;    // 4 per segment
  std::vector<Vec3> normalBuffer;    // the world up vector on the ribbon
  std::vector<uint32_t> indexBuffer;  // 6 per segment
  std::shared_ptr<Mesh> generatedMesh;

  FreePathRendererMeshGenerator();

  // Stores the path and builds the mesh data. Fewer than 2 points give an empty ribbon.
  void setPoints(const Multilist& path);
  // The mesh, made on first use, loaded with the whole buffers (vertices, triangles, normals).
  std::shared_ptr<Mesh> generateMesh();

  // The corner of segment `segment` of the stored path before joining; "Unknown corner" for any other corner value.
  Vec3 cornerPosition(int segment, Corner corner) const;
  static int cornerVertexIndex(int segment, Corner corner);

 private:
  void buildMeshData();
  // The four corners of one segment of a path of `pointCount` points, in corner order.
  std::array<Vec3, 4> segmentCorners(int segment, int pointCount) const;
  static std::array<Vec3, 4> segmentCorners(Vec3 p, Vec3 q, int segment, int pointCount);

  std::vector<Vec3> flatPoints_;  // the path's elements, read once per build (sized once, reused)
  // While a route is drawn most of it stays as it was: a segment whose points and neighbours are unchanged since
  // the last build keeps its vertices, and only the segments rewritten since the last mesh are copied into it.
  std::vector<Vec3> builtFrom_;   // the elements of the last build
  int builtSegments_ = 0;
  int dirtyFrom_ = 0, dirtyTo_ = 0;  // segments rewritten since the mesh was last loaded
  bool meshLoaded_ = false;
};

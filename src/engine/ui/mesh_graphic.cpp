/*
 * Flattens a mesh into lit triangles in painter's order. populateMesh places the vertices in a
 * reused buffer, collects the faces turned to the viewer, sorts them by mean depth and emits them.
 * It also records which mesh and version it used, and needsRebuild compares against that record.
 */
#include "engine/ui/mesh_graphic.h"

#include <algorithm>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/ui/rect_transform.h"

bool MeshGraphic::needsRebuild() {
  return sourceMesh.get() != builtMesh_ || (sourceMesh && sourceMesh->version() != builtVersion_);
}

void MeshGraphic::populateMesh(UIMesh& out) {
  // Recorded before the early return, so a missing or empty mesh does not keep asking for a
  // rebuild.
  builtMesh_ = sourceMesh.get();
  builtVersion_ = sourceMesh ? sourceMesh->version() : 0;
  if (!sourceMesh || sourceMesh->vertices.empty()) return;
  Rect r = rectTransform().rect();
  float scale = unitsPerMeshUnit > 0 ? unitsPerMeshUnit : std::min(r.width, r.height);
  Vec2 centre = r.center();
  std::vector<Vec3>& placed = placed_;
  placed.clear();
  for (Vec3 v : sourceMesh->vertices) placed.push_back(viewRotation * v * scale);
  bool vertexColours = sourceMesh->colors.size() == sourceMesh->vertices.size();
  Vec3 towardsLight = -math::normalized(lightDirection);

  std::vector<Face>& faces = faces_;
  faces.clear();
  for (const std::vector<uint32_t>& indices : sourceMesh->submeshes)
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a >= placed.size() || b >= placed.size() || c >= placed.size()) continue;
      Vec3 pa = placed[a], pb = placed[b], pc = placed[c];
      // Twice the signed area with y up: (0,0), (0,1), (1,0) gives -1, clockwise, and is kept.
      // Zero-area triangles are dropped too, so the normal below has a length.
      float screenArea = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
      if (screenArea >= 0) continue;  // counter-clockwise on the screen: the back of the face
      Vec3 normal = math::normalized(glm::cross(pb - pa, pc - pa));
      if (normal.z > 0) normal = -normal;  // facing the viewer
      float diffuse = std::max(0.0f, glm::dot(normal, towardsLight));
      // With ambient 0.6, a diffuse of 0.5 gives 0.6 + 0.4 * 0.5 = 0.8.
      faces.push_back({a, b, c, (pa.z + pb.z + pc.z) / 3, ambient + (1 - ambient) * diffuse,
                       static_cast<uint32_t>(faces.size())});
    }
  std::sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) {
    return x.depth != y.depth ? x.depth > y.depth : x.order < y.order;
  });

  UIMeshPart& part = out.part(nullptr);
  Color base = color();
  for (const Face& f : faces) {
    // Faces share no vertices, since each has its own brightness.
    auto first = static_cast<uint32_t>(part.vertices.size());
    for (uint32_t index : {f.a, f.b, f.c}) {
      Color c = vertexColours ? sourceMesh->colors[index] : base;
      // The graphic's alpha still fades a mesh that brings its own colours.
      if (vertexColours) c.a *= base.a;
      Vec3 p = placed[index];
      Color lit{c.r * f.light, c.g * f.light, c.b * f.light, c.a};
      part.vertices.push_back({centre + Vec2{p.x, p.y}, {0.5f, 0.5f}, lit});
    }
    part.indices.insert(part.indices.end(), {first, first + 1, first + 2});
  }
}

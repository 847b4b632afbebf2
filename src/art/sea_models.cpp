#include "art/sea_models.h"

#include "art/mesh_builder.h"
#include "art/tile_models.h"

namespace {
constexpr float apothem = hexFlatsAcross / 2;

// The two corners of the side facing +Z, at height y and `inset` in from the side.
std::pair<Vec3, Vec3> sideFacingZ(float y, float inset) {
  float half = (apothem - inset) / 1.7320508f;  // half the side's length at that distance
  return {Vec3{-half, y, apothem - inset}, Vec3{half, y, apothem - inset}};
}
}  // namespace

Mesh makeHexPatch(const std::vector<Vec3>& centres, float grow) {
  MeshBuilder b(1);
  for (Vec3 c : centres) b.cap(ringXZ(6, hexCornerRadius + grow, c.y, 0, c), Color::white(), {0, 1, 0});
  return b.build("hex patch");
}

Mesh makeEdgeFoam(float width) {
  Mesh mesh;
  auto [a, b] = sideFacingZ(0, 0);
  auto [c, d] = sideFacingZ(0, width);
  mesh.vertices = {a, b, d, c};
  mesh.colors = {Color::white(), Color::white(), Color{1, 1, 1, 0}, Color{1, 1, 1, 0}};
  mesh.normals.assign(4, Vec3{0, 1, 0});
  mesh.setTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from above
  mesh.name = "edge foam";
  return mesh;
}

Mesh makeWaterSide(float depth) {
  MeshBuilder b(1);
  auto [a, c] = sideFacingZ(0, 0);
  b.quad(a, c, c - Vec3{0, depth, 0}, a - Vec3{0, depth, 0}, Color::white(), {0, 0, 1});
  return b.build("water side");
}

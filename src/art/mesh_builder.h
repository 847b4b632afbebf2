#pragma once
// Builds flat-shaded low-poly meshes: every face gets vertices of its own, so each facet shades as one plane.
// Faces are given with an outward direction and wound so they face it (clockwise seen from outside, as the
// engine draws front faces); shapes never need their winding thought about.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

class MeshBuilder {
 public:
  explicit MeshBuilder(int submeshCount = 1);

  // Faces added from now on go into this submesh (material slot).
  void setSubmesh(int submesh);

  // A convex polygon (3 or more points in order around it), facing `outward`.
  void face(const std::vector<Vec3>& points, Color color, Vec3 outward);
  void triangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec3 outward) { face({a, b, c}, color, outward); }
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec3 outward) { face({a, b, c, d}, color, outward); }
  // A face with texture coordinates, one per point.
  void face(const std::vector<Vec3>& points, const std::vector<Vec2>& uv, Color color, Vec3 outward);

  // A closed solid between two rings of equal size (bottom and top, in order around the solid): sides, and
  // the caps when asked. Each face faces away from `center`.
  void loft(const std::vector<Vec3>& bottom, const std::vector<Vec3>& top, Color sides, Vec3 center);
  void cap(const std::vector<Vec3>& ring, Color color, Vec3 outward);
  // An axis-aligned box turned by `rotation` about its centre.
  void box(Vec3 center, Vec3 size, Color color, Quat rotation = Quat(1, 0, 0, 0));
  // A square beam from one point to another.
  void beam(Vec3 from, Vec3 to, float thickness, Color color);
  // A convex solid from rings stacked along +Y; rings may have a single point (a tip).
  void stack(const std::vector<std::vector<Vec3>>& rings, const std::vector<Color>& bandColors, bool capBottom,
             bool capTop);

  // Another mesh's triangles (all its submeshes) into the current submesh, moved by `transform`.
  void add(const Mesh& other, const Mat4& transform = Mat4(1));
  // Every vertex moved by a transform (for pieces built in their own frame).
  void transformFrom(size_t firstVertex, const Mat4& m);
  size_t vertexCount() const { return mesh_.vertices.size(); }

  // Turns every face inside out (an outline hull drawn with back faces culled shows only its rim).
  void flipAll();

  Mesh build(std::string name);

 private:
  Mesh mesh_;
  int submesh_ = 0;
};

// A ring of `sides` points around the vertical axis at height y, starting along +Z and going clockwise seen
// from above (towards +X); `radius` is the corner distance, `phaseDegrees` turns the ring.
std::vector<Vec3> ringXZ(int sides, float radius, float y, float phaseDegrees = 0, Vec3 center = {0, 0, 0});

// A small deterministic hash for variations of one recipe (0..1).
float variation(uint32_t seed, uint32_t salt);
// A colour made lighter (amount > 0) or darker (amount < 0) by a fraction.
Color shade(Color c, float amount);

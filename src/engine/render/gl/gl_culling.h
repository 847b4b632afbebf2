#pragma once
// Whole-renderer culling against a view volume, in world space.
#include <cmath>

#include "engine/math.h"

// The six planes of a view volume (Gribb and Hartmann); a box is kept unless it lies wholly outside one plane.
struct Frustum {
  Vec4 planes[6];

  static Frustum of(const Mat4& viewProjection) {
    Frustum f;
    const Mat4& m = viewProjection;
    auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    return f;
  }

  bool intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
      Vec3 n{p.x, p.y, p.z};
      float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
      if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    return true;
  }
};

// The world box around a local box moved by `m`.
inline Bounds transformBounds(const Bounds& local, const Mat4& m) {
  Vec3 center = math::transformPoint(m, local.center);
  Vec3 e = local.extents;
  Vec3 extents{std::fabs(m[0][0]) * e.x + std::fabs(m[1][0]) * e.y + std::fabs(m[2][0]) * e.z,
               std::fabs(m[0][1]) * e.x + std::fabs(m[1][1]) * e.y + std::fabs(m[2][1]) * e.z,
               std::fabs(m[0][2]) * e.x + std::fabs(m[1][2]) * e.y + std::fabs(m[2][2]) * e.z};
  return {center, extents};
}

/*
 * Builds the world map's clouds and flight paths as meshes through MeshBuilder. A cloud is a row
 * of lumpy balls whose sizes, offsets and dents come from hashes of its variant number, so the
 * same variant gives the same cloud. A flight path takes a list of points, which arcPoints can
 * supply, measures its length, then walks it laying flat pieces for the dashes.
 */
#include "art/map_models.h"

#include <array>
#include <cmath>

#include "art/mesh_builder.h"

namespace {
// A lumpy ball: an icosahedron with its corners pushed in and out a little, squashed by `scale`.
void puff(MeshBuilder& b, Vec3 center, Vec3 scale, uint32_t seed) {
  const float t = 1.618034f;
  std::array<Vec3, 12> v = {{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}}};
  // Scales each corner to a radius between 0.9 and 1.1. The faces share these twelve moved
  // corners, so the ball stays closed.
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = math::normalized(v[i]) * (0.9f + 0.2f * variation(seed, static_cast<uint32_t>(i)));
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  const Color top = Color::hex(0xffffff), bottom = Color::hex(0xd9e3ee);
  for (const auto& f : faces) {
    Vec3 a = center + v[f[0]] * scale, c = center + v[f[1]] * scale, d = center + v[f[2]] * scale;
    Vec3 mid = (v[f[0]] + v[f[1]] + v[f[2]]) / 3.0f;
    b.triangle(a, c, d, math::lerp(bottom, top, math::clamp01(mid.y * 0.8f + 0.5f)), mid);
  }
}
}  // namespace

Mesh makeCloud(uint32_t variant) {
  MeshBuilder b(1);
  // variation can return exactly 1, so the factor stays under 3: a full 3 would sometimes give
  // seven puffs instead of at most six.
  int puffs = 4 + static_cast<int>(variation(variant, 1) * 2.99f);
  for (int i = 0; i < puffs; ++i) {
    float along = (static_cast<float>(i) - (static_cast<float>(puffs) - 1) / 2) * 3.4f;
    // Big in the middle, smaller to the ends: a cloud's rounded top.
    float middle = 1 - std::fabs(along) / (1.8f * static_cast<float>(puffs));
    float r = (2.4f + 1.2f * variation(variant, 10 + static_cast<uint32_t>(i))) * (0.6f + 0.5f * middle);
    Vec3 center{along, r * 0.5f, (variation(variant, 20 + static_cast<uint32_t>(i)) - 0.5f) * 2.4f};
    puff(b, center, {r, r * 0.6f, r * 0.85f}, variant * 31 + static_cast<uint32_t>(i));
  }
  return b.build("cloud");
}

// The added height is a parabola, zero at both ends and `height` at t = 0.5 (4 * 0.25). Gives
// segments + 1 points; segments must be at least 1, since 0 divides zero by zero.
std::vector<Vec3> arcPoints(Vec3 from, Vec3 to, float height, int segments) {
  std::vector<Vec3> points;
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    points.push_back(math::lerpUnclamped(from, to, t) + Vec3{0, 4 * height * t * (1 - t), 0});
  }
  return points;
}

Mesh makeDashedPath(const std::vector<Vec3>& path, float width, float dash, float gap, Color color) {
  MeshBuilder b(1);
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += math::distance(path[i - 1], path[i]);
  if (total <= 0) return b.build("dashed path");
  // Walk the path, laying a dash from every `dash + gap` units on; dashes may bend over a corner.
  float walked = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    Vec3 a = path[i - 1], c = path[i];
    float length = math::distance(a, c);
    if (length <= 0) continue;
    Vec3 along = (c - a) / length;
    Vec3 side = math::normalized(glm::cross(math::up, along)) * (width / 2);
    for (float s = 0; s < length;) {
      // Measured from the path's start, so the pattern carries on across corners. With dash 2 and
      // gap 1, at 2.5 the phase lies in the gap and the step is 0.5, up to the next dash.
      float phase = std::fmod(walked + s, dash + gap);
      float step = phase < dash ? std::min(dash - phase, length - s) : std::min(dash + gap - phase, length - s);
      if (phase < dash) {
        Vec3 p = a + along * s, q = a + along * (s + step);
        float u0 = (walked + s) / total, u1 = (walked + s + step) / total;
        b.face({p - side, q - side, q + side, p + side}, {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, color, math::up);
      }
      // The least step keeps the loop moving when rounding leaves a step of zero.
      s += std::max(step, 1e-3f);
    }
    walked += length;
  }
  return b.build("dashed path");
}

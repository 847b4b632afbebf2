#include "art/effect_models.h"

#include <array>

#include "art/airplane_models.h"
#include "art/mesh_builder.h"

namespace {

// A disc of `sides` corners in the XY plane at depth z, starting at the top.
std::vector<Vec3> discXY(int sides, float radius, float z) {
  std::vector<Vec3> ring;
  for (int k = 0; k < sides; ++k) {
    float a = (360.0f * k / sides) * math::deg2rad;
    ring.push_back({radius * std::sin(a), radius * std::cos(a), z});
  }
  return ring;
}

}  // namespace

Mesh makeCoin(const Palette& p) {
  MeshBuilder b(1);
  const int sides = 14;
  const float r = 0.5f, half = 0.07f, inner = 0.34f, emboss = 0.025f;
  auto back = discXY(sides, r, -half), front = discXY(sides, r, half);
  b.loft(back, front, p.coinRim, {0, 0, 0});
  for (float s : {-1.0f, 1.0f}) {
    // A raised middle on each face, ringed by a bevel: the coin glints as it turns.
    auto rim = discXY(sides, r, s * half), step = discXY(sides, inner, s * (half + emboss));
    for (int k = 0; k < sides; ++k) {
      int j = (k + 1) % sides;
      b.quad(rim[k], rim[j], step[j], step[k], shade(p.coin, -0.08f), {0, 0, s});
    }
    b.face(step, p.coin, {0, 0, s});
  }
  return b.build("coin");
}

Mesh makeWreck(const Palette& p, uint32_t variant) {
  MeshBuilder b(1);
  Color burnt = p.soot, scorched = shade(p.fuselage, -0.55f), metal = shade(p.fuselageDark, 0.1f);
  auto piece = [&](Vec3 at, Vec3 size, Vec3 eulerDegrees, Color c) { b.box(at, size, c, math::euler(eulerDegrees)); };
  float tilt = 8 + 10 * variation(variant, 1);
  // The fuselage broke in two; one wing lies bent beside it, and bits are strewn around.
  piece({0, 0.28f, 0.5f}, {0.7f, 0.55f, 1.7f}, {-tilt, 12, 6}, scorched);
  piece({0.12f, 0.3f, 0.7f}, {0.5f, 0.2f, 0.9f}, {-tilt, 12, 6}, burnt);
  piece({0.25f, 0.22f, -1.0f}, {0.45f, 0.42f, 1.2f}, {tilt, -24, -10}, scorched);
  piece({0.4f, 0.55f, -1.55f}, {0.06f, 0.55f, 0.4f}, {tilt, -24, -14}, metal);
  piece({-1.1f, 0.12f, 0.4f}, {1.6f, 0.08f, 0.7f}, {0, 20, -8}, metal);
  piece({1.05f, 0.25f, 0.1f}, {1.2f, 0.08f, 0.6f}, {0, -35, 24}, burnt);
  for (int i = 0; i < 5; ++i) {
    float a = (72.0f * i + 50 * variation(variant, 10 + i)) * math::deg2rad;
    float d = 1.2f + 0.9f * variation(variant, 20 + i);
    float s = 0.12f + 0.14f * variation(variant, 30 + i);
    piece({std::sin(a) * d, s / 2, std::cos(a) * d}, {s, s, s * 1.4f}, {0, 60.0f * i, 15}, i % 2 ? burnt : metal);
  }
  return b.build("wreck");
}

Mesh makeParachutePassenger(const Palette& p, float cubeSize) {
  MeshBuilder b(2);
  b.setSubmesh(ParachuteSlots::cubeMaterialIndex);
  b.add(makePassengerCube(cubeSize));
  b.setSubmesh(ParachuteSlots::canopyMaterialIndex);
  const int gores = 8;
  auto rim = ringXZ(gores, 1.35f, 2.1f), middle = ringXZ(gores, 1.05f, 2.65f);
  Vec3 top{0, 2.95f, 0}, inside{0, 2.3f, 0};
  for (int k = 0; k < gores; ++k) {
    int j = (k + 1) % gores;
    Color c = k % 2 ? p.canopy : p.canopyStripe;
    b.quad(rim[k], rim[j], middle[j], middle[k], c, (rim[k] + middle[j]) * 0.5f - inside);
    b.triangle(middle[k], middle[j], top, c, (middle[k] + middle[j] + top) / 3.0f - inside);
    // The underside, seen when it drifts above the camera's eye line.
    b.quad(rim[k], rim[j], middle[j], middle[k], shade(c, -0.25f), inside - (rim[k] + middle[j]) * 0.5f);
  }
  // A line from each top corner of the cube to the rim above it (rim points 1, 3, 5, 7 lie at 45° steps).
  float h = cubeSize / 2;
  for (int k = 0; k < 4; ++k) {
    Vec3 anchor = rim[2 * k + 1];
    Vec3 corner{anchor.x > 0 ? h : -h, h, anchor.z > 0 ? h : -h};
    b.beam(corner, anchor, 0.03f, p.canopy);
  }
  return b.build("parachute passenger");
}

Mesh makeExplosionPuff(const Palette& p, uint32_t variant) {
  MeshBuilder b(1);
  // An icosahedron with its corners pushed in and out a little.
  const float t = 1.618034f;
  std::array<Vec3, 12> v = {{{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}}};
  for (size_t i = 0; i < v.size(); ++i) v[i] = math::normalized(v[i]) * (0.88f + 0.24f * variation(variant, i));
  const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                            {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                            {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (const auto& f : faces) {
    Vec3 a = v[f[0]], c = v[f[1]], d = v[f[2]];
    Vec3 mid = (a + c + d) / 3.0f;
    float light = math::clamp01(mid.y * 0.5f + 0.5f);
    // Fire underneath, smoke on top: a plain grey ball read as a cloud, not a crash.
    b.triangle(a, c, d, math::lerp(p.flame, p.smoke, light * light), mid);
  }
  return b.build("explosion puff");
}

/*
 * Builds the hazards' meshes in code, each function filling a MeshBuilder of its own and returning
 * the built mesh, with no state shared between calls. Round shapes are stacks of rings, given with
 * one colour for each gap between neighbouring rings, so a colour list is one shorter than its
 * ring list. Irregular shapes take their offsets from variation() with fixed seeds; the lightning
 * bolt alone takes its seed from the caller. Blend shapes are added after build(), because they
 * need one delta for every finished vertex, in vertex order.
 */
#include "art/hazard_models.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace {
// Takes the centre before the phase, while ringXZ wants the phase first.
std::vector<Vec3> ring(int sides, float radius, float y, Vec3 center = {0, 0, 0}, float phase = 0) {
  return ringXZ(sides, radius, y, phase, center);
}

// A lumpy ball: rings stacked over a sphere, each corner pushed out a little by the hash of its place.
void lump(MeshBuilder& b, Vec3 center, float radius, Color top, Color bottom, uint32_t seed, int sides = 8) {
  std::vector<std::vector<Vec3>> rings;
  std::vector<Color> bands;
  const int rows = 5;
  for (int r = 0; r <= rows; ++r) {
    float a = math::pi * r / rows;
    float y = -std::cos(a) * radius;
    float w = std::sin(a) * radius;
    // The poles are single points, so the stack closes itself and needs no caps.
    if (r == 0 || r == rows) {
      rings.push_back({center + Vec3{0, y, 0}});
    } else {
      // With 8 sides the corners are 45° apart, so 22.5° a row sets each corner between two of the
      // row below.
      std::vector<Vec3> corners = ring(sides, w, y, center, 22.5f * r);
      for (size_t k = 0; k < corners.size(); ++k) {
        // The key stays unique per corner only up to 16 sides; beyond that, neighbouring rows
        // would share offsets.
        float push = 1 + 0.18f * (variation(seed, static_cast<uint32_t>(r * 16 + k)) - 0.5f);
        Vec3 d = corners[k] - center;
        corners[k] = center + d * push;
      }
      rings.push_back(corners);
    }
    if (r > 0) bands.push_back(math::lerp(bottom, top, static_cast<float>(r) / rows));
  }
  b.stack(rings, bands, false, false);
}
}  // namespace

Mesh makeTornado(const Palette& p) {
  MeshBuilder b(1);
  Color light = shade(p.smoke, 0.15f), dark = shade(p.smoke, -0.25f);
  const int bands = 9;
  std::vector<std::vector<Vec3>> rings;
  std::vector<Color> colors;
  for (int i = 0; i <= bands; ++i) {
    float t = static_cast<float>(i) / bands;
    float y = t * 11;
    // Squaring t keeps the funnel thin low down: the radius is 0.35 at the foot, 0.75 a third of
    // the way up and 3.95 at the top.
    float radius = 0.35f + 3.6f * t * t;
    // Each band leans a little off the axis, so the funnel twists.
    Vec3 lean{0.5f * std::sin(t * 5.0f), 0, 0.5f * std::cos(t * 4.0f) - 0.5f};
    rings.push_back(ring(10, radius, y, lean, 18.0f * i));
    if (i > 0) colors.push_back(i % 2 ? light : dark);
  }
  b.stack(rings, colors, true, true);
  // Debris whirled around the foot.
  for (int k = 0; k < 6; ++k) {
    float a = 60.0f * k * math::deg2rad;
    float d = 1.4f + 0.6f * variation(7, k);
    b.box({std::sin(a) * d, 0.6f + 0.8f * variation(8, k), std::cos(a) * d}, {0.3f, 0.2f, 0.3f}, p.soil,
          math::euler(20.0f * k, 35.0f * k, 0));
  }
  return b.build("tornado");
}

Mesh makeTeslaCoil(const Palette& p) {
  MeshBuilder b(2);
  // Copper windings under a steel cap: dark enough to stand out on snow, warm enough to read as live.
  Color metal = shade(p.fuselageDark, -0.1f), base = p.rockDark, copper = Color::hex(0xb8692e), steel = Color::hex(0x5d6d7e);
  b.stack({ring(6, 1.6f, 0), ring(6, 1.4f, 0.6f), ring(6, 0.5f, 0.8f), ring(6, 0.35f, 5.2f)}, {base, base, metal},
          true, true);
  b.setSubmesh(TeslaCoilSlots::coilMaterialIndex);
  for (int i = 0; i < 4; ++i) {
    // The windings narrow from 0.9 at y = 2.4 to 0.54 at y = 4.8, still clear of the mast, which
    // is under 0.4 thick there.
    float y = 2.4f + 0.8f * i, r = 0.9f - 0.12f * i;
    b.stack({ring(10, r, y), ring(10, r, y + 0.35f)}, {copper}, true, true);
  }
  b.stack({ring(8, 0.01f, 5.1f), ring(8, 0.75f, 5.5f), ring(8, 0.75f, 5.9f), {Vec3{0, 6.3f, 0}}}, {steel, steel, steel},
          false, false);
  return b.build("tesla coil");
}

Mesh makeTeslaRing() {
  MeshBuilder b(1);
  const int sides = 64;
  // An outer radius of 0.5 makes the scale equal to the ring's diameter. The band widens with it:
  // 0.03 at scale 1, 0.3 at scale 10.
  auto outer = ring(sides, 0.5f, 0), inner = ring(sides, 0.47f, 0);
  for (int k = 0; k < sides; ++k) {
    int j = (k + 1) % sides;
    b.quad(inner[k], outer[k], outer[j], inner[j], Color::white(), {0, 1, 0});
  }
  return b.build("tesla ring");
}

Mesh makeWindArrows() {
  MeshBuilder b(1);
  const float half = 2.1f, depth = 1.5f, thick = 0.8f, y = 0.06f;
  for (int k = -1; k <= 1; ++k) {
    float tip = static_cast<float>(k) * windArrowStep - depth / 2;
    // Each arm of the V, from the tip back to a wing end.
    for (float side : {-1.0f, 1.0f}) {
      Vec3 a{tip, y, 0}, b2{tip + depth, y, side * half}, c{tip + depth + thick, y, side * half}, d{tip + thick, y, 0};
      // Mirroring an arm across z = 0 reverses the turn of its corners, so the two sides list them
      // in opposite order and both turn the same way.
      if (side > 0)
        b.quad(a, d, c, b2, Color::white(), {0, 1, 0});
      else
        b.quad(a, b2, c, d, Color::white(), {0, 1, 0});
    }
  }
  return b.build("wind arrows");
}

Mesh makeVolcano(const Palette& p) {
  MeshBuilder b(1);
  Color rock = p.rockDark, crust = shade(p.rockDark, -0.3f), glow = p.flame;
  b.stack({ring(9, 4.5f, -3.2f), ring(9, 3.6f, -2.2f), ring(9, 2.2f, -0.4f), ring(9, 1.5f, 0.5f)},
          {rock, shade(rock, -0.12f), crust}, true, false);
  // The crater wall starts on the cone's last ring and drops inwards to y = 0.3, where the glowing
  // face fills it; the shared ring sizes keep the seams shut.
  b.stack({ring(9, 1.5f, 0.5f), ring(9, 1.0f, 0.3f)}, {crust}, false, false);
  b.face(ring(9, 1.0f, 0.3f), glow, {0, 1, 0});
  return b.build("volcano");
}

Mesh makeLavaBlob(const Palette& p) {
  MeshBuilder b(1);
  lump(b, {0, 0, 0}, 2.0f, p.flame, shade(p.flame, -0.45f), 3, 10);
  Mesh mesh = b.build("lava blob");
  for (int axis : {0, 2}) {
    BlendShape shape;
    shape.name = axis == 0 ? "stretchX" : "stretchZ";
    for (const Vec3& v : mesh.vertices) {
      // At full weight a point at x = 2 moves to 2.7 while one at y = 2 sinks to 1.5. As 1.35 ×
      // 0.75 is about 1, the blob keeps its volume.
      Vec3 d{0, -0.25f * v.y, 0};
      (axis == 0 ? d.x : d.z) = 0.35f * (axis == 0 ? v.x : v.z);
      shape.deltaVertices.push_back(d);
    }
    mesh.blendShapes.push_back(shape);
  }
  return mesh;
}

Mesh makeAirGate(const Palette& p) {
  MeshBuilder b(1);
  Color stone = p.rock, trim = p.platformEdge, door = p.canopyStripe;
  for (float x : {-3.4f, 3.4f}) {
    b.box({x, 4, 0}, {1.2f, 8, 1.6f}, stone);
    b.box({x, 8.3f, 0}, {1.5f, 0.6f, 1.9f}, trim);
  }
  // Vertices added from here on belong to the door and sink with it, so anything that must stay
  // standing has to be added earlier.
  size_t doorStart = b.vertexCount();
  b.box({0, 4.5f, 0}, {5.6f, 7, 0.4f}, door);
  for (int i = 0; i < 3; ++i) b.box({0, 2.0f + 2.5f * i, 0}, {5.6f, 0.3f, 0.5f}, trim);
  Mesh mesh = b.build("air gate");
  // The door's top is at y = 8, so a drop of 8.2 leaves it 0.2 below the ground.
  BlendShape open;
  open.name = "open";
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    open.deltaVertices.push_back(i >= doorStart ? Vec3{0, -8.2f, 0} : Vec3{0, 0, 0});
  mesh.blendShapes.push_back(open);
  return mesh;
}

Mesh makeStormCloud(const Palette& p) {
  MeshBuilder b(1);
  Color top = shade(p.smoke, 0.25f), bottom = shade(p.smoke, -0.2f);
  const Vec3 lumps[] = {{0, 0, 0}, {2.4f, -0.3f, 0.6f}, {-2.3f, -0.2f, -0.4f}, {0.6f, 0.9f, -0.8f},
                        {-0.9f, -0.4f, 1.6f}, {1.2f, -0.5f, -1.8f}};
  const float radii[] = {2.2f, 1.6f, 1.7f, 1.5f, 1.3f, 1.2f};
  // A different seed for each lump keeps their bumps from repeating.
  for (int i = 0; i < 6; ++i) lump(b, lumps[i], radii[i], top, bottom, 40 + i);
  return b.build("storm cloud");
}

Mesh makeLightningBolt(uint32_t variant) {
  MeshBuilder b(1);
  Vec3 at{0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    // Keys i and 10 + i give x and z separate offsets; a variation of 0.5 means straight down.
    Vec3 next = at + Vec3{1.2f * (variation(variant, i) - 0.5f), -1.0f, 1.2f * (variation(variant, 10 + i) - 0.5f)};
    b.beam(at, next, 0.18f, Color{1, 0.97f, 0.6f, 1});
    at = next;
  }
  return b.build("lightning bolt");
}

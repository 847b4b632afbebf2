#include "art/hq_models.h"

#include <algorithm>
#include <cmath>

#include "art/mesh_builder.h"

namespace {

// The paint of the airport stages beside the palette's.
struct StagePaint {
  Color grassStrip, wood, roof, glass, metal, concrete, tank, bridge, flag;
};
StagePaint stagePaint(const Palette& p) {
  return {shade(p.grass, 0.12f),     Color::hex(0x9a6b44), Color::hex(0xc8553d), Color::hex(0x79b8d9),
          Color::hex(0xb8bec6),      p.platform,           Color::hex(0xe8ecef), Color::hex(0xd0d4d9),
          Color::hex(0xe2574c)};
}

// A house: walls `size` (y the wall height) and a gable roof of `roofHeight` along X.
void house(MeshBuilder& b, Vec3 base, Vec3 size, float roofHeight, Color walls, Color roof) {
  b.box(base + Vec3{0, size.y / 2, 0}, size, walls);
  float hx = size.x / 2 + 0.12f, hz = size.z / 2 + 0.15f, y = base.y + size.y, top = y + roofHeight;
  Vec3 c = base + Vec3{0, y - base.y, 0};
  Vec3 a{c.x - hx, y, c.z - hz}, bb{c.x + hx, y, c.z - hz}, cc{c.x + hx, y, c.z + hz}, d{c.x - hx, y, c.z + hz};
  Vec3 ridge0{c.x - hx, top, c.z}, ridge1{c.x + hx, top, c.z};
  b.quad(a, bb, ridge1, ridge0, roof, {0, hz, -roofHeight});
  b.quad(d, ridge0, ridge1, cc, roof, {0, hz, roofHeight});
  b.triangle(a, ridge0, d, walls, {-1, 0, 0});
  b.triangle(bb, cc, ridge1, walls, {1, 0, 0});
  b.quad(a, d, cc, bb, roof, {0, -1, 0});  // the eaves' underside
}

// A flat-roofed block with a band of windows round it at mid height.
void block(MeshBuilder& b, Vec3 base, Vec3 size, Color walls, Color glass, Color roof) {
  b.box(base + Vec3{0, size.y / 2, 0}, size, walls);
  b.box(base + Vec3{0, size.y * 0.55f, 0}, {size.x + 0.04f, size.y * 0.3f, size.z + 0.04f}, glass);
  b.box(base + Vec3{0, size.y + 0.06f, 0}, {size.x + 0.2f, 0.12f, size.z + 0.2f}, roof);
}

// A control tower: a shaft, a glass cab of eight sides and a cap.
void tower(MeshBuilder& b, Vec3 base, float height, float cab, Color shaft, Color glass, Color cap) {
  b.box(base + Vec3{0, height / 2, 0}, {cab * 0.45f, height, cab * 0.45f}, shaft);
  float y = base.y + height;
  b.stack({ringXZ(8, cab * 0.42f, y, 22.5f, base), ringXZ(8, cab * 0.62f, y + 0.25f, 22.5f, base)}, {shaft}, true,
          false);
  b.stack({ringXZ(8, cab * 0.62f, y + 0.25f, 22.5f, base), ringXZ(8, cab * 0.66f, y + 1.0f, 22.5f, base)}, {glass},
          false, false);
  b.stack({ringXZ(8, cab * 0.72f, y + 1.0f, 22.5f, base), ringXZ(8, cab * 0.72f, y + 1.15f, 22.5f, base),
           {base + Vec3{0, y - base.y + 1.55f, 0}}},
          {cap, cap}, true, false);
  b.beam(base + Vec3{0, y - base.y + 1.5f, 0}, base + Vec3{0, y - base.y + 2.2f, 0}, 0.06f, shaft);  // antenna
}

// A runway along X at depth z: the strip, its side lines and a dashed centre line.
void runway(MeshBuilder& b, float x0, float x1, float z, float width, Color surface, Color marking, bool lines) {
  b.box({(x0 + x1) / 2, 0.03f, z}, {x1 - x0, 0.06f, width}, surface);
  if (!lines) return;
  for (float s : {-1.0f, 1.0f}) b.box({(x0 + x1) / 2, 0.062f, z + s * (width / 2 - 0.15f)}, {x1 - x0 - 0.6f, 0.01f, 0.08f}, marking);
  for (float x = x0 + 1.2f; x + 0.8f < x1 - 1.0f; x += 1.8f) b.box({x + 0.4f, 0.062f, z}, {0.8f, 0.01f, 0.1f}, marking);
  for (float end : {x0 + 0.5f, x1 - 0.5f})
    for (float k = -2; k <= 2; ++k) b.box({end, 0.062f, z + k * width * 0.16f}, {0.5f, 0.01f, 0.1f}, marking);
}

void windsock(MeshBuilder& b, Vec3 base, Color pole, Color sock) {
  b.beam(base, base + Vec3{0, 2.2f, 0}, 0.07f, pole);
  Vec3 top = base + Vec3{0, 2.1f, 0};
  size_t first = b.vertexCount();
  b.stack({ringXZ(6, 0.16f, 0), ringXZ(6, 0.1f, 0.8f)}, {sock}, true, true);
  b.transformFrom(first, math::trs(top, math::angleAxis(-80, {0, 0, 1}), {1, 1, 1}));
}

void tank(MeshBuilder& b, Vec3 base, float radius, float height, Color color) {
  b.stack({ringXZ(10, radius, base.y, 0, base), ringXZ(10, radius, base.y + height, 0, base),
           ringXZ(10, radius * 0.55f, base.y + height + radius * 0.3f, 0, base)},
          {color, color}, false, true);
}

// A hangar with a rounded roof: a barrel vault along Z over a box.
void hangar(MeshBuilder& b, Vec3 base, float width, float depth, float height, Color walls, Color roof, Color door) {
  b.box(base + Vec3{0, height * 0.3f, 0}, {width, height * 0.6f, depth}, walls);
  const int steps = 6;
  std::vector<Vec3> front, back;
  for (int i = 0; i <= steps; ++i) {
    float a = math::pi * i / steps;
    Vec3 p{base.x - std::cos(a) * width / 2, base.y + height * 0.6f + std::sin(a) * height * 0.4f, 0};
    front.push_back({p.x, p.y, base.z - depth / 2});
    back.push_back({p.x, p.y, base.z + depth / 2});
  }
  for (int i = 0; i < steps; ++i) {
    Vec3 mid = (front[i] + front[i + 1] + back[i] + back[i + 1]) * 0.25f;
    b.quad(front[i], front[i + 1], back[i + 1], back[i], roof, mid - (base + Vec3{0, height * 0.6f, 0}));
  }
  std::vector<Vec3> frontCap = front, backCap = back;
  b.face(frontCap, walls, {0, 0, -1});
  b.face(backCap, walls, {0, 0, 1});
  b.box(base + Vec3{0, height * 0.3f, -depth / 2 - 0.02f}, {width * 0.7f, height * 0.55f, 0.04f}, door);
}

void car(MeshBuilder& b, Vec3 at, Color color) {
  b.box(at + Vec3{0, 0.15f, 0}, {0.7f, 0.2f, 0.35f}, color);
  b.box(at + Vec3{-0.05f, 0.32f, 0}, {0.38f, 0.16f, 0.3f}, shade(color, 0.3f));
}

void flag(MeshBuilder& b, Vec3 base, Color pole, Color cloth) {
  b.beam(base, base + Vec3{0, 2.4f, 0}, 0.05f, pole);
  b.box(base + Vec3{0.3f, 2.15f, 0}, {0.6f, 0.36f, 0.03f}, cloth);
}

// A jet bridge: a covered walkway from the terminal out to a parked airplane's door.
void jetBridge(MeshBuilder& b, Vec3 from, Vec3 to, Color body, Color leg) {
  b.beam(from, to, 0.35f, body);
  b.beam(to + Vec3{0, -0.1f, 0}, Vec3{to.x, 0, to.z}, 0.12f, leg);
}

}  // namespace

Mesh makeAirportStage(int stage, const Palette& p) {
  stage = std::clamp(stage, 1, airportStageCount);
  StagePaint s = stagePaint(p);
  MeshBuilder b(1);
  // The runway at the back grows from a mown strip to asphalt, then gains a parallel one.
  if (stage == 1) {
    runway(b, -9, 9, 5.5f, 2.2f, s.grassStrip, p.marking, false);
    for (float x = -8; x <= 8; x += 4) b.box({x, 0.08f, 4.2f}, {0.25f, 0.16f, 0.25f}, p.marking);  // cones
  } else {
    runway(b, stage >= 3 ? -12 : -10, stage >= 3 ? 12 : 10, 5.5f, 2.4f, p.asphalt, p.marking, true);
    b.box({-3, 0.025f, 3.2f}, {1.0f, 0.05f, 2.4f}, p.asphalt);  // taxiway
  }
  if (stage >= 4) {
    runway(b, -12, 12, 8.2f, 2.0f, p.asphalt, p.marking, true);
    b.box({6, 0.025f, 6.85f}, {1.0f, 0.05f, 0.8f}, p.asphalt);
  }
  if (stage >= 2) b.box({0, 0.02f, 1.0f}, {stage >= 4 ? 18.0f : 12.0f, 0.04f, stage >= 3 ? 4.0f : 3.0f}, s.concrete);

  switch (stage) {
    case 1:
      house(b, {-4, 0, 0.8f}, {3.0f, 1.4f, 2.2f}, 0.9f, s.wood, s.roof);
      b.box({-1.6f, 0.3f, 0.2f}, {0.5f, 0.6f, 0.5f}, s.flag);  // fuel drum
      windsock(b, {2.5f, 0, 2.5f}, s.metal, s.flag);
      break;
    case 2:
      block(b, {-3, 0, 0.2f}, {5.0f, 1.6f, 2.2f}, p.building, p.window, s.metal);
      tower(b, {3.2f, 0, 0.6f}, 2.6f, 1.5f, p.building, s.glass, s.metal);
      house(b, {-8, 0, 1.0f}, {2.4f, 1.2f, 1.8f}, 0.7f, s.wood, s.roof);
      windsock(b, {7.5f, 0, 3.4f}, s.metal, s.flag);
      break;
    case 3:
      block(b, {-2.5f, 0, 0.0f}, {7.0f, 1.8f, 2.6f}, p.building, p.window, s.metal);
      block(b, {-2.5f, 1.8f, -0.2f}, {4.0f, 1.1f, 1.8f}, p.building, s.glass, s.metal);
      tower(b, {4.2f, 0, 0.4f}, 3.8f, 1.7f, p.building, s.glass, s.metal);
      hangar(b, {-9.5f, 0, 0.8f}, 3.6f, 3.2f, 2.6f, s.metal, shade(s.metal, -0.15f), p.fuselageDark);
      for (int i = 0; i < 3; ++i) car(b, {1.0f + i * 0.9f, 0, -1.9f}, i == 1 ? s.flag : Color::hex(0x4a6a86));
      break;
    case 4:
      block(b, {-2.0f, 0, 0.0f}, {9.0f, 2.0f, 2.8f}, p.building, s.glass, s.metal);
      block(b, {-2.0f, 2.0f, -0.3f}, {6.0f, 1.2f, 2.0f}, p.building, p.window, s.metal);
      tower(b, {5.6f, 0, 0.6f}, 5.0f, 1.9f, p.building, s.glass, s.metal);
      hangar(b, {-10.0f, 0, 0.6f}, 3.8f, 3.4f, 2.8f, s.metal, shade(s.metal, -0.15f), p.fuselageDark);
      for (int i = 0; i < 2; ++i) tank(b, {8.6f + i * 1.4f, 0, -0.8f}, 0.55f, 1.2f, s.tank);
      b.beam({7.6f, 0, 2.2f}, {7.6f, 2.2f, 2.2f}, 0.1f, s.metal);  // radar mast
      b.box({7.6f, 2.3f, 2.2f}, {1.2f, 0.35f, 0.1f}, s.metal, math::angleAxis(30, {0, 1, 0}));
      for (int i = 0; i < 4; ++i) car(b, {0.0f + i * 0.9f, 0, -2.0f}, i % 2 ? s.flag : Color::hex(0x4a6a86));
      break;
    default:
      // The big terminal: a long glass hall under a curved roof, jet bridges out to the apron, a tall tower.
      block(b, {-1.5f, 0, -0.2f}, {13.0f, 2.2f, 3.0f}, p.building, s.glass, s.metal);
      hangar(b, {-1.5f, 2.2f, -0.2f}, 12.0f, 2.6f, 1.4f, s.glass, p.building, s.glass);
      tower(b, {7.2f, 0, 0.2f}, 6.6f, 2.1f, p.building, s.glass, s.metal);
      hangar(b, {-10.6f, 0, 0.6f}, 3.8f, 3.4f, 2.8f, s.metal, shade(s.metal, -0.15f), p.fuselageDark);
      for (float x : {-5.5f, -1.5f, 2.5f}) jetBridge(b, {x, 1.4f, 1.3f}, {x + 0.6f, 1.2f, 3.0f}, s.bridge, s.metal);
      for (int i = 0; i < 3; ++i) tank(b, {9.6f + i * 1.2f, 0, -1.6f}, 0.5f, 1.3f, s.tank);
      block(b, {-8.4f, 0, -2.6f}, {2.2f, 3.6f, 1.6f}, Color::hex(0xe9dcc9), p.window, s.metal);  // hotel
      for (int i = 0; i < 3; ++i) flag(b, {3.8f + i * 0.8f, 0, -2.2f}, s.metal, i == 1 ? p.coin : s.flag);
      for (int i = 0; i < 5; ++i) car(b, {-5.5f + i * 0.9f, 0, -2.4f}, i % 2 ? s.flag : Color::hex(0x4a6a86));
      break;
  }
  return b.build("airport stage " + std::to_string(stage));
}

Mesh makeApron(float length, float width, float bay, const Palette& p) {
  MeshBuilder b(1);
  b.box({0, 0.03f, length / 2}, {width, 0.06f, length}, p.asphalt);
  for (float z = 0.4f; z + 0.6f < length; z += 1.4f) b.box({0, 0.062f, z + 0.3f}, {0.12f, 0.01f, 0.6f}, p.marking);
  for (float side : {-1.0f, 1.0f})
    for (float z = bay / 2; z <= length - bay / 2 + 0.01f; z += bay) {
      float x = side * width * 0.27f;
      // A box painted round each bay.
      for (float dz : {-bay * 0.38f, bay * 0.38f}) b.box({x, 0.062f, z + dz}, {width * 0.36f, 0.01f, 0.1f}, p.marking);
      b.box({x + side * width * 0.18f, 0.062f, z}, {0.1f, 0.01f, bay * 0.76f}, p.marking);
    }
  return b.build("apron");
}

Mesh makeSignBoard(float width, const Palette& p) {
  MeshBuilder b(1);
  Color post = Color::hex(0x6d4c33), plank = Color::hex(0x2f5d8a);
  for (float x : {-width * 0.38f, width * 0.38f}) b.box({x, 0.55f, 0.15f}, {0.22f, 1.1f, 0.22f}, post);
  b.box({0, 1.3f, 0.15f}, {width, 0.6f, 0.18f}, plank);
  b.box({0, 1.62f, 0.15f}, {width + 0.16f, 0.06f, 0.24f}, shade(plank, 0.3f));
  return b.build("sign board");
}

Mesh makeCloth() {
  // Rings from the hem up, each a rounded square a little wavy, so the cloth falls in folds.
  auto ringAt = [](float y, float half, float wave) {
    std::vector<Vec3> ring;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      float a = 2 * math::pi * (i + 0.5f) / n;
      float c = std::cos(a), s = std::sin(a);
      // A squircle: close to the box's sides, rounded at the corners.
      float r = half / std::pow(std::pow(std::fabs(c), 4.0f) + std::pow(std::fabs(s), 4.0f), 0.25f);
      r *= 1 + wave * ((i % 2) ? 1.0f : -1.0f);
      ring.push_back({s * r, y, c * r});
    }
    return ring;
  };
  MeshBuilder b(1);
  Color white = Color::white();
  // Draped like a tent: it falls from a point over the fin to a hem that spreads over the wings.
  b.stack({ringAt(0, 0.6f, 0.07f), ringAt(0.3f, 0.57f, 0.05f), ringAt(0.55f, 0.42f, 0.03f), ringAt(0.82f, 0.2f, 0.01f),
           {{0, 1.08f, 0}}},
          {white, white, white, white}, false, false);
  Mesh cloth = b.build("cloth");
  // Lifted by its middle: every point drawn up towards a knot above the centre and in towards the middle.
  BlendShape resting{"resting", std::vector<Vec3>(cloth.vertices.size(), Vec3{0, 0, 0}), {}};
  BlendShape hanging{"hanging", {}, {}};
  for (const Vec3& v : cloth.vertices) {
    float drop = 1.08f - v.y;  // how far below the knot the point rests
    Vec3 lifted{v.x * 0.35f, 1.6f - drop * 0.9f, v.z * 0.35f};
    hanging.deltaVertices.push_back(lifted - v);
  }
  cloth.blendShapes = {resting, hanging};
  return cloth;
}

Mesh makeSpotlightCone(float height, float radius) {
  MeshBuilder b(1);
  b.stack({ringXZ(16, radius, 0), {{0, height, 0}}}, {Color::white()}, false, false);
  return b.build("spotlight");
}

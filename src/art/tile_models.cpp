#include "art/tile_models.h"

#include "art/mesh_builder.h"

namespace {

constexpr float cos30 = 0.8660254f;

// A hexagon's corners for a distance `apothem` from the centre to its flats.
std::vector<Vec3> hexRing(float apothem, float y) { return ringXZ(6, apothem / cos30, y); }

// Rings lofted band by band, each face a little lighter or darker so the facets read.
void shadedStack(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rings, const std::vector<Color>& bands,
                 uint32_t seed, float jitter = 0.07f) {
  Vec3 center{0, 0, 0};
  float count = 0;
  for (const auto& ring : rings)
    for (const Vec3& p : ring) center += p, ++count;
  center /= count;
  uint32_t salt = 0;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto& lo = rings[r];
    const auto& hi = rings[r + 1];
    Color band = bands[std::min(r, bands.size() - 1)];
    auto tone = [&]() { return shade(band, (variation(seed, ++salt) - 0.5f) * 2 * jitter); };
    if (lo.size() == 1 || hi.size() == 1) {
      const auto& ring = lo.size() == 1 ? hi : lo;
      Vec3 tip = lo.size() == 1 ? lo[0] : hi[0];
      for (size_t i = 0; i < ring.size(); ++i) {
        Vec3 p = ring[i], q = ring[(i + 1) % ring.size()];
        b.triangle(p, q, tip, tone(), (p + q + tip) / 3.0f - center);
      }
      continue;
    }
    for (size_t i = 0; i < lo.size(); ++i) {
      size_t j = (i + 1) % lo.size();
      Vec3 a = lo[i], c = lo[j], d = hi[j], e = hi[i];
      Vec3 mid = (a + c + d + e) * 0.25f;
      // Split into two triangles: the rings may be twisted, and each half then stays flat.
      b.triangle(a, c, d, tone(), mid - center);
      b.triangle(a, d, e, tone(), mid - center);
    }
  }
}

std::vector<Vec3> jitteredRing(int sides, float radius, float y, float phase, uint32_t seed, uint32_t salt,
                               float radialJitter, float heightJitter, Vec3 center = {0, 0, 0}) {
  std::vector<Vec3> ring = ringXZ(sides, radius, y, phase, center);
  for (size_t i = 0; i < ring.size(); ++i) {
    Vec3 out = math::normalized(Vec3{ring[i].x - center.x, 0, ring[i].z - center.z});
    float r = (variation(seed, salt + 2 * static_cast<uint32_t>(i)) - 0.5f) * 2 * radialJitter;
    float h = (variation(seed, salt + 2 * static_cast<uint32_t>(i) + 1) - 0.5f) * 2 * heightJitter;
    ring[i] += out * r + Vec3{0, h, 0};
  }
  return ring;
}

void conifer(MeshBuilder& b, const Palette& p, uint32_t variant, bool snowy) {
  float scale = 0.85f + 0.3f * variation(variant, 1);
  shadedStack(b, {ringXZ(6, 0.28f * scale, -0.05f), ringXZ(6, 0.22f * scale, 1.0f * scale)}, {p.trunk}, variant);
  const float tiers[3][3] = {{1.5f, 0.7f, 2.4f}, {1.15f, 1.7f, 3.4f}, {0.8f, 2.7f, 4.4f}};
  for (int t = 0; t < 3; ++t) {
    float r = tiers[t][0] * scale, y0 = tiers[t][1] * scale, y1 = tiers[t][2] * scale;
    std::vector<Vec3> base = ringXZ(7, r, y0, 25.0f * t + 40 * variation(variant, 10 + t));
    Vec3 tip{0, y1, 0};
    Color body = t % 2 ? p.leaves : p.leavesDark;
    if (snowy) {
      std::vector<Vec3> collar = ringXZ(7, r * 0.45f, y0 + (y1 - y0) * 0.55f, 25.0f * t);
      shadedStack(b, {base, collar, {tip}}, {body, p.snow}, variant + t);
    } else {
      shadedStack(b, {base, {tip}}, {body}, variant + t);
    }
    b.cap(base, shade(body, -0.25f), {0, -1, 0});
  }
}

void roundTree(MeshBuilder& b, const Palette& p, uint32_t variant) {
  float scale = 0.85f + 0.3f * variation(variant, 2);
  shadedStack(b, {ringXZ(5, 0.26f * scale, -0.05f), ringXZ(5, 0.2f * scale, 1.4f * scale)}, {p.trunk}, variant);
  std::vector<std::vector<Vec3>> crown = {
      {{0, 1.1f * scale, 0}},
      jitteredRing(7, 1.25f * scale, 1.7f * scale, 0, variant, 20, 0.15f, 0.12f),
      jitteredRing(7, 1.45f * scale, 2.6f * scale, 26, variant, 40, 0.18f, 0.15f),
      jitteredRing(7, 0.95f * scale, 3.45f * scale, 52, variant, 60, 0.12f, 0.1f),
      {{0, 3.95f * scale, 0}}};
  shadedStack(b, crown, {p.leavesDark, p.leavesDark, p.leaves, p.leaves}, variant, 0.09f);
}

void cactus(MeshBuilder& b, const Palette& p, uint32_t variant) {
  float h = 2.6f + 0.8f * variation(variant, 3);
  auto column = [&](Vec3 base, float height, float radius) {
    shadedStack(b,
                {ringXZ(8, radius, base.y, 0, base), ringXZ(8, radius, base.y + height, 0, base),
                 ringXZ(8, radius * 0.6f, base.y + height + radius * 0.5f, 0, base),
                 {base + Vec3{0, height + radius * 0.75f, 0}}},
                {p.leaves, p.leaves, p.leavesDark}, variant);
  };
  column({0, -0.05f, 0}, h, 0.38f);
  float side = variation(variant, 4) < 0.5f ? 1.0f : -1.0f;
  // Two arms: a short stub out to the side, then up.
  b.box({side * 0.55f, h * 0.45f, 0}, {0.5f, 0.36f, 0.36f}, p.leavesDark);
  column({side * 0.8f, h * 0.45f - 0.18f, 0}, h * 0.35f, 0.24f);
  b.box({-side * 0.5f, h * 0.62f, 0}, {0.4f, 0.3f, 0.3f}, p.leavesDark);
  column({-side * 0.7f, h * 0.62f - 0.15f, 0}, h * 0.22f, 0.2f);
}

void coral(MeshBuilder& b, const Palette& p, uint32_t variant) {
  for (int i = 0; i < 4; ++i) {
    float a = (90.0f * i + 40 * variation(variant, 30 + i)) * math::deg2rad;
    float lean = 0.5f + 0.6f * variation(variant, 40 + i);
    float h = 1.6f + 1.6f * variation(variant, 50 + i);
    Vec3 top{std::sin(a) * lean, h, std::cos(a) * lean};
    Color c = i % 2 ? p.leaves : p.leavesDark;
    shadedStack(b, {ringXZ(5, 0.3f, -0.05f), ringXZ(5, 0.2f, h * 0.6f, 20, Vec3{top.x * 0.6f, 0, top.z * 0.6f}),
                    ringXZ(5, 0.12f, h, 40, Vec3{top.x, 0, top.z})},
                {c, c}, variant + i);
    b.cap(ringXZ(5, 0.12f, h, 40, Vec3{top.x, 0, top.z}), shade(c, 0.15f), {0, 1, 0});
  }
}

// Side k of a ring (from corner k to corner k + 1) faces 30 + 60k degrees, which is bit k of TileSides.
void walls(MeshBuilder& b, const std::vector<Vec3>& bottom, const std::vector<Vec3>& top, Color color, uint8_t sides,
           Vec3 inside) {
  for (int k = 0; k < 6; ++k) {
    if (!(sides & (1 << k))) continue;
    int j = (k + 1) % 6;
    Vec3 mid = (bottom[k] + bottom[j] + top[k] + top[j]) * 0.25f;
    b.quad(bottom[k], bottom[j], top[j], top[k], color, mid - inside);
  }
}

}  // namespace

float tileTopHeight(TileKind kind) {
  switch (kind) {
    case TileKind::land:
    case TileKind::snow: return 0;
    case TileKind::sand: return -0.12f;
    case TileKind::water: return -0.45f;
  }
  return 0;
}

uint8_t exposedSides(int x, int y, const std::function<bool(int, int)>& covers) {
  bool odd = (y & 1) != 0;
  struct Neighbour {
    uint8_t side;
    int dx, dy;
  };
  const Neighbour around[6] = {{TileSides::north, -1, 0},
                               {TileSides::northEast, odd ? 0 : -1, 1},
                               {TileSides::southEast, odd ? 1 : 0, 1},
                               {TileSides::south, 1, 0},
                               {TileSides::southWest, odd ? 1 : 0, -1},
                               {TileSides::northWest, odd ? 0 : -1, -1}};
  uint8_t exposed = 0;
  for (const Neighbour& n : around)
    if (!covers(x + n.dx, y + n.dy)) exposed |= n.side;
  return exposed;
}

Mesh makeHexTile(TileKind kind, const Palette& p, uint32_t variant, uint8_t sides) {
  const float apothem = hexFlatsAcross / 2;
  const float top = tileTopHeight(kind);
  if (kind == TileKind::water) {
    MeshBuilder b(2);
    // The body sits below the lowest wave, so neighbouring water never shows a seam.
    auto rim = hexRing(apothem - 0.02f, -0.75f), bottom = hexRing(apothem - 0.02f, -tileDepth);
    walls(b, bottom, rim, p.waterSide, sides, {0, -1.5f, 0});
    b.setSubmesh(1);
    // The surface, split finely enough to ripple; a skirt below its edge moves with it and hides the gap to
    // the body when a wave lifts the edge.
    std::vector<Vec3> corners = hexRing(apothem, top), inner = hexRing(apothem * 0.5f, top);
    Vec3 center{0, top, 0};
    // Each corner's uv is the way to its facet's middle: the water shader lights a facet by the waves' slope there.
    auto facet = [&](Vec3 p, Vec3 q, Vec3 r) {
      Vec3 m = (p + q + r) / 3.0f;
      auto to = [&](Vec3 v) { return Vec2{m.x - v.x, m.z - v.z}; };
      b.face({p, q, r}, {to(p), to(q), to(r)}, Color::white(), {0, 1, 0});
    };
    for (int i = 0; i < 6; ++i) {
      int j = (i + 1) % 6;
      Vec3 mid = (corners[i] + corners[j]) * 0.5f;
      facet(center, inner[i], inner[j]);
      facet(inner[i], corners[i], mid);
      facet(inner[i], mid, inner[j]);
      facet(inner[j], mid, corners[j]);
      Vec3 down{0, -0.8f, 0};
      Color skirt = shade(Color::white(), -0.2f);
      Vec3 out = mid - center;
      b.quad(corners[i], mid, mid + down, corners[i] + down, skirt, out);
      b.quad(mid, corners[j], corners[j] + down, mid + down, skirt, out);
    }
    return b.build("water tile");
  }

  Color surface = p.grass, edge = p.grassEdge, body = p.soil;
  const char* name = "land tile";
  if (kind == TileKind::sand) surface = p.sand, edge = p.sandEdge, body = p.sandBody, name = "sand tile";
  if (kind == TileKind::snow) surface = p.snow, edge = p.snowEdge, body = p.snowBody, name = "snow tile";

  MeshBuilder b(1);
  // A bevelled top edge makes a groove between neighbours, so the board reads as tiles from any distance; the
  // bevels of two neighbours meet at its bottom, leaving no slit to see through.
  // The bevel's foot reaches a hair past the tile's edge, under its neighbour's, so no seam opens between them.
  const float full = apothem - 0.005f, inner = apothem - 0.45f, foot = apothem + 0.03f;
  auto topRing = hexRing(inner, top), edgeRing = hexRing(foot, top - 0.3f), bottomRing = hexRing(full, -tileDepth);
  // The top in as few triangles as it takes: every edge inside a face costs fill along it (rasterisers shade
  // whole blocks of pixels), and a board has a hundred tops on screen. Two halves toned a little apart.
  b.face({topRing[5], topRing[0], topRing[1], topRing[2]}, shade(surface, (variation(variant, 1) - 0.5f) * 0.05f),
         {0, 1, 0});
  b.face({topRing[2], topRing[3], topRing[4], topRing[5]}, shade(surface, (variation(variant, 2) - 0.5f) * 0.05f),
         {0, 1, 0});
  b.loft(edgeRing, topRing, edge, {0, -tileDepth, 0});
  // An exposed side shows a band of the top's edge colour above the body.
  auto rimRing = hexRing(full, top - 0.3f), bandRing = hexRing(full, top - 0.75f);
  walls(b, bandRing, rimRing, edge, sides, {0, -tileDepth, 0});
  walls(b, bottomRing, bandRing, body, sides, {0, -tileDepth, 0});
  return b.build(name);
}

Mesh makeMountain(const Palette& p, uint32_t variant) {
  MeshBuilder b(1);
  auto peak = [&](Vec3 at, float scale, uint32_t seed) {
    float h = (6.2f + 1.6f * variation(seed, 1)) * scale;
    Vec3 lean{(variation(seed, 2) - 0.5f) * 0.8f, 0, (variation(seed, 3) - 0.5f) * 0.8f};
    std::vector<std::vector<Vec3>> rings = {
        jitteredRing(7, 4.4f * scale, -0.1f, 0, seed, 10, 0.4f * scale, 0.0f, at),
        jitteredRing(7, 3.0f * scale, h * 0.38f, 24, seed, 30, 0.35f * scale, 0.25f * scale, at + lean * 0.4f),
        jitteredRing(7, 1.5f * scale, h * 0.72f, 48, seed, 50, 0.25f * scale, 0.2f * scale, at + lean * 0.8f),
        {at + lean + Vec3{0, h, 0}}};
    shadedStack(b, rings, {p.rockDark, p.rock, p.peakSnow}, seed, 0.08f);
  };
  peak({0, 0, 0}, 1.0f, variant);
  if (variant % 2 == 1) peak({2.3f, 0, -1.6f}, 0.55f, variant + 101);
  return b.build("mountain");
}

Mesh makeRocks(const Palette& p, uint32_t variant) {
  MeshBuilder b(1);
  int count = 2 + static_cast<int>(variation(variant, 1) * 2.99f);
  for (int i = 0; i < count; ++i) {
    float a = (120.0f * i + 60 * variation(variant, 10 + i)) * math::deg2rad;
    float d = i == 0 ? 0.0f : 1.6f + 1.2f * variation(variant, 20 + i);
    Vec3 at{std::sin(a) * d, 0, std::cos(a) * d};
    float r = (i == 0 ? 1.1f : 0.6f) * (0.8f + 0.4f * variation(variant, 30 + i));
    float h = r * (1.3f + 0.5f * variation(variant, 40 + i));
    uint32_t seed = variant * 7 + i;
    shadedStack(b,
                {jitteredRing(5, r * 0.85f, -0.1f, 0, seed, 1, r * 0.15f, 0, at),
                 jitteredRing(5, r, h * 0.5f, 36, seed, 20, r * 0.2f, h * 0.1f, at),
                 {at + Vec3{(variation(seed, 50) - 0.5f) * r * 0.5f, h, (variation(seed, 51) - 0.5f) * r * 0.5f}}},
                {p.rockDark, p.rock}, seed, 0.1f);
  }
  return b.build("rocks");
}

Mesh makeTree(const Palette& p, uint32_t variant, RegionTheme theme) {
  MeshBuilder b(1);
  if (theme == RegionTheme::desert) cactus(b, p, variant);
  else if (theme == RegionTheme::aqua) coral(b, p, variant);
  else if (variant % 2 == 0) conifer(b, p, variant, theme == RegionTheme::winter);
  else roundTree(b, p, variant);
  return b.build("tree");
}

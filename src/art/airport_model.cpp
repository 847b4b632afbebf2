#include "art/airport_model.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace {

constexpr float slabTop = 0.14f;
constexpr float runwayTop = 0.16f;
constexpr float runwayHalfLength = 5.2f, runwayHalfWidth = 0.85f;

// A rectangle with its corners cut, in order around it, at height y.
std::vector<Vec3> chamferedRect(float x0, float x1, float z0, float z1, float chamfer, float y) {
  return {{x0 + chamfer, y, z0}, {x1 - chamfer, y, z0}, {x1, y, z0 + chamfer}, {x1, y, z1 - chamfer},
          {x1 - chamfer, y, z1}, {x0 + chamfer, y, z1}, {x0, y, z1 - chamfer}, {x0, y, z0 + chamfer}};
}

void paint(Texture& t, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
  uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
  auto byte = [](float v) { return static_cast<uint8_t>(math::clamp01(v) * 255.0f + 0.5f); };
  p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
}

}  // namespace

std::shared_ptr<Texture> makeRunwayTexture(const Palette& palette) {
  auto t = std::make_shared<Texture>();
  t->name = "runway markings";
  t->width = 64;
  t->height = 384;
  t->pixels.resize(static_cast<size_t>(t->width) * t->height * 4);
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      // Asphalt with a faint grain, so the strip doesn't look like plastic up close.
      float grain = ((x * 7 + y * 13) % 5) * 0.006f - 0.012f;
      paint(*t, x, y, shade(palette.asphalt, grain));
    }
  Color mark = palette.marking;
  for (int y = 0; y < t->height; ++y) {
    float v = (y + 0.5f) / t->height;
    for (int x = 0; x < t->width; ++x) {
      float u = (x + 0.5f) / t->width;
      float across = std::fabs(u - 0.5f);
      bool edgeLine = across > 0.40f && across < 0.45f;
      bool threshold = v > 0.02f && v < 0.085f && across < 0.38f && (x / 6) % 2 == 0;
      // Two chevrons pointing along +v: the way an airplane rolls after landing.
      bool chevron = false;
      for (float tip : {0.2f, 0.29f}) {
        float line = tip - across * 0.28f;
        chevron |= across < 0.3f && v > line - 0.022f && v < line + 0.004f;
      }
      bool centreDash = across < 0.035f && v > 0.34f && v < 0.96f && std::fmod(v - 0.34f, 0.1f) < 0.055f;
      bool endBar = v > 0.975f && v < 0.99f && across < 0.4f;
      if (edgeLine || threshold || chevron || centreDash || endBar) paint(*t, x, y, mark);
    }
  }
  t->smooth = true;
  t->markChanged();
  return t;
}

AirportModel makeAirport(const Palette& p) {
  AirportModel model;
  MeshBuilder b(3);
  const float x0 = -5.4f, x1 = 5.4f, z0 = -2.3f, z1 = 3.3f;

  // The slab: a kerb band in the airport's colour above its grey sides.
  b.setSubmesh(AirportModel::structureMaterialIndex);
  auto bottom = chamferedRect(x0, x1, z0, z1, 0.5f, -0.3f), kerb = chamferedRect(x0, x1, z0, z1, 0.5f, 0.02f);
  auto top = chamferedRect(x0, x1, z0, z1, 0.5f, slabTop);
  Vec3 inside{0, -0.1f, 0.5f};
  b.loft(bottom, kerb, p.platformEdge, inside);
  b.cap(top, p.platform, {0, 1, 0});
  b.setSubmesh(AirportModel::colorMaterialIndex);
  b.loft(kerb, top, Color::white(), inside);

  // The apron where passengers wait, a step up from the slab.
  b.setSubmesh(AirportModel::structureMaterialIndex);
  b.box({0, slabTop + 0.02f, 2.1f}, {10.2f, 0.04f, 2.4f}, shade(p.platform, -0.07f));

  // Terminal with a coloured roof and a band of windows facing the runway.
  b.box({2.8f, 0.67f, -1.7f}, {3.6f, 1.06f, 0.9f}, p.building);
  b.quad({1.2f, 0.55f, -1.24f}, {4.4f, 0.55f, -1.24f}, {4.4f, 0.92f, -1.24f}, {1.2f, 0.92f, -1.24f}, p.window,
         {0, 0, 1});
  b.setSubmesh(AirportModel::colorMaterialIndex);
  b.box({2.8f, 1.27f, -1.7f}, {3.9f, 0.14f, 1.15f}, Color::white());

  // Control tower: shaft, glazed cab, coloured cap.
  Vec3 tower{-3.9f, 0, -1.55f};
  b.setSubmesh(AirportModel::structureMaterialIndex);
  b.stack({ringXZ(6, 0.34f, slabTop, 0, tower), ringXZ(6, 0.3f, 2.0f, 0, tower), ringXZ(6, 0.62f, 2.05f, 0, tower),
           ringXZ(6, 0.62f, 2.55f, 0, tower)},
          {p.building, p.building, p.window}, false, false);
  b.setSubmesh(AirportModel::colorMaterialIndex);
  b.stack({ringXZ(6, 0.72f, 2.55f, 0, tower), ringXZ(6, 0.72f, 2.65f, 0, tower), {tower + Vec3{0, 2.95f, 0}}},
          {Color::white()}, true, false);

  // The landing strip: one textured quad, u across, v along from the landing end.
  b.setSubmesh(AirportModel::landingStripMaterialIndex);
  b.face({{-runwayHalfLength, runwayTop, -runwayHalfWidth}, {runwayHalfLength, runwayTop, -runwayHalfWidth},
          {runwayHalfLength, runwayTop, runwayHalfWidth}, {-runwayHalfLength, runwayTop, runwayHalfWidth}},
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, Color::white(), {0, 1, 0});
  model.body = b.build("airport");

  // Outline: a band around the slab and an arrow on the landing side pointing in.
  MeshBuilder o(1);
  const float y = 0.03f;
  auto inner = chamferedRect(x0 - 0.5f, x1 + 0.5f, z0 - 0.5f, z1 + 0.5f, 0.9f, y);
  auto outer = chamferedRect(x0 - 0.9f, x1 + 0.9f, z0 - 0.9f, z1 + 0.9f, 1.1f, y);
  for (size_t i = 0; i < inner.size(); ++i) {
    size_t j = (i + 1) % inner.size();
    o.quad(inner[i], inner[j], outer[j], outer[i], Color::white(), {0, 1, 0});
  }
  const float arrowBack = x0 - 2.5f, arrowTip = x0 - 1.15f, zc = 0.5f * (z0 + z1) - 0.5f;
  o.triangle({arrowBack, y, zc - 0.95f}, {arrowTip, y, zc}, {arrowBack, y, zc + 0.95f}, Color::white(), {0, 1, 0});
  model.outline = o.build("airport outline");

  for (float z : {1.5f, 2.7f})
    for (int column = 0; column < 8 && model.passengerSlots.size() < 15; ++column)
      model.passengerSlots.push_back(
          {-4.375f + 1.25f * static_cast<float>(column), slabTop + 0.04f + passengerCubeSize / 2, z});
  model.dockPoint = {0, runwayTop, 0};
  model.markPoint = tower + Vec3{0, 5.2f, 0};
  model.runwayLength = 2 * runwayHalfLength;
  return model;
}

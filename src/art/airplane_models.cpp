#include "art/airplane_models.h"

#include "art/mesh_builder.h"

namespace {

// One cross-section of a fuselage: position along Z, width, height and the height of its middle.
struct Station {
  float z, width, height, middle;
};

// An octagon with a flat top (where the seats go) and a flat belly.
std::vector<Vec3> section(const Station& s) {
  float hw = s.width / 2, hh = s.height / 2, k = 0.62f, y = s.middle;
  return {{-hw * k, y + hh, s.z}, {hw * k, y + hh, s.z}, {hw, y + hh * 0.35f, s.z}, {hw, y - hh * 0.35f, s.z},
          {hw * k, y - hh, s.z},  {-hw * k, y - hh, s.z}, {-hw, y - hh * 0.35f, s.z}, {-hw, y + hh * 0.35f, s.z}};
}

// The fuselage from tail to nose; the last `coloredSegments` (the nose) go into the colour slot.
void fuselage(MeshBuilder& b, const std::vector<Station>& stations, Color body, int coloredSegments) {
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    bool colored = static_cast<int>(i) >= static_cast<int>(stations.size()) - 1 - coloredSegments;
    b.setSubmesh(colored ? AirplaneModel::colorMaterialIndex : AirplaneModel::bodyMaterialIndex);
    Vec3 center{0, (stations[i].middle + stations[i + 1].middle) / 2, (stations[i].z + stations[i + 1].z) / 2};
    b.loft(section(stations[i]), section(stations[i + 1]), colored ? Color::white() : body, center);
  }
  b.setSubmesh(AirplaneModel::bodyMaterialIndex);
  b.cap(section(stations.front()), body, {0, 0, -1});
  b.setSubmesh(coloredSegments > 0 ? AirplaneModel::colorMaterialIndex : AirplaneModel::bodyMaterialIndex);
  b.cap(section(stations.back()), coloredSegments > 0 ? Color::white() : body, {0, 0, 1});
}

// A thin plate in the YZ plane (a fin) from a convex side profile of (z, y) points.
void fin(MeshBuilder& b, const std::vector<Vec2>& profile, float halfThickness, Color color) {
  std::vector<Vec3> left, right;
  Vec3 center{0, 0, 0};
  for (Vec2 p : profile) {
    left.push_back({-halfThickness, p.y, p.x});
    right.push_back({halfThickness, p.y, p.x});
    center += Vec3{0, p.y, p.x} / static_cast<float>(profile.size());
  }
  b.face(left, color, {-1, 0, 0});
  b.face(right, color, {1, 0, 0});
  b.loft(left, right, color, center);
}

// A cylinder along Z (engine nacelles).
void cylinderZ(MeshBuilder& b, Vec3 center, float radius, float z0, float z1, Color sides, Color front) {
  auto ring = [&](float z) {
    std::vector<Vec3> r;
    for (int k = 0; k < 8; ++k) {
      float a = (22.5f + 45.0f * k) * math::deg2rad;
      r.push_back({center.x + radius * std::sin(a), center.y + radius * std::cos(a), z});
    }
    return r;
  };
  Vec3 middle{center.x, center.y, (z0 + z1) / 2};
  b.loft(ring(z0), ring(z1), sides, middle);
  b.cap(ring(z0), sides, {0, 0, -1});
  b.cap(ring(z1), front, {0, 0, 1});
}

void wheel(MeshBuilder& b, const Palette& p, Vec3 at, float size, Vec3 strutTop) {
  b.box(at, {size * 0.5f, size, size}, p.fuselageDark);
  b.beam(strutTop, at + Vec3{0, size * 0.3f, 0}, size * 0.25f, p.fuselageDark);
}

void flatRect(MeshBuilder& b, float x0, float x1, float z0, float z1, float y) {
  b.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, Color::white(), {0, 1, 0});
}

}  // namespace

AirplaneModel makeLightAirplane(const Palette& p) {
  AirplaneModel model;
  MeshBuilder b(2);
  fuselage(b,
           {{-1.65f, 0.22f, 0.24f, 0.78f},
            {-0.9f, 0.5f, 0.46f, 0.62f},
            {-0.1f, 0.72f, 0.6f, 0.5f},
            {0.9f, 0.72f, 0.6f, 0.5f},
            {1.35f, 0.56f, 0.5f, 0.48f},
            {1.55f, 0.36f, 0.34f, 0.48f}},
           p.fuselage, 1);
  b.setSubmesh(AirplaneModel::bodyMaterialIndex);
  b.box({0, 0.85f, 1.05f}, {0.44f, 0.12f, 0.24f}, p.fuselageDark);  // windscreen
  b.box({0, 0.42f, 0.35f}, {3.0f, 0.09f, 0.78f}, p.fuselage);        // wing
  b.box({0, 0.8f, -1.5f}, {1.3f, 0.06f, 0.38f}, p.fuselage);         // tailplane
  wheel(b, p, {0.42f, 0.1f, 0.45f}, 0.2f, {0.3f, 0.38f, 0.45f});
  wheel(b, p, {-0.42f, 0.1f, 0.45f}, 0.2f, {-0.3f, 0.38f, 0.45f});
  wheel(b, p, {0, 0.07f, -1.45f}, 0.12f, {0, 0.62f, -1.45f});
  b.setSubmesh(AirplaneModel::colorMaterialIndex);
  b.box({1.65f, 0.42f, 0.35f}, {0.3f, 0.09f, 0.78f}, Color::white());  // wing tips
  b.box({-1.65f, 0.42f, 0.35f}, {0.3f, 0.09f, 0.78f}, Color::white());
  fin(b, {{-1.72f, 0.78f}, {-1.3f, 0.78f}, {-1.6f, 1.42f}, {-1.82f, 1.42f}}, 0.035f, Color::white());
  model.body = b.build("light airplane");

  MeshBuilder prop(1);
  prop.stack({ringXZ(6, 0.13f, -0.02f), ringXZ(6, 0.11f, 0.08f), {{0, 0.22f, 0}}}, {p.propeller, p.fuselage}, true,
             false);
  prop.transformFrom(0, math::trs({0, 0, 0}, math::angleAxis(90, {1, 0, 0}), {1, 1, 1}));  // its tip forward
  prop.box({0, 0, 0.03f}, {0.09f, 1.25f, 0.035f}, p.propeller, math::angleAxis(12, {0, 1, 0}));
  model.propeller = prop.build("propeller");
  model.propellerHub = {0, 0.48f, 1.56f};

  MeshBuilder o(1);
  flatRect(o, -0.5f, 0.5f, -1.85f, 1.8f, 0.04f);
  flatRect(o, -1.95f, 1.95f, -0.2f, 0.9f, 0.04f);
  flatRect(o, -0.82f, 0.82f, -1.85f, -1.15f, 0.04f);
  flatRect(o, -0.78f, 0.78f, 1.45f, 1.8f, 0.04f);
  model.outline = o.build("light airplane outline");

  for (float z : {0.6f, 0.05f})
    for (float x : {-0.17f, 0.17f}) model.seatPositions.push_back({x, 0.8f + 0.15f, z});
  model.seatSize = 0.3f;
  model.length = 3.2f;
  model.wingspan = 3.6f;
  return model;
}

AirplaneModel makeHeavyAirplane(const Palette& p) {
  AirplaneModel model;
  MeshBuilder b(2);
  fuselage(b,
           {{-2.35f, 0.3f, 0.34f, 1.06f},
            {-1.55f, 0.74f, 0.7f, 0.86f},
            {-0.7f, 0.96f, 0.82f, 0.72f},
            {1.4f, 0.96f, 0.82f, 0.72f},
            {2.05f, 0.78f, 0.7f, 0.68f},
            {2.45f, 0.42f, 0.42f, 0.64f}},
           p.fuselage, 1);
  b.setSubmesh(AirplaneModel::bodyMaterialIndex);
  b.box({0, 1.1f, 1.62f}, {0.62f, 0.12f, 0.3f}, p.fuselageDark);  // cockpit windows
  b.box({0, 0.6f, 0.25f}, {4.4f, 0.11f, 1.0f}, p.fuselage);       // wing
  for (float side : {-1.0f, 1.0f}) {
    cylinderZ(b, {side * 1.35f, 0.33f, 0}, 0.27f, -0.25f, 0.95f, p.fuselage, p.fuselageDark);
    b.box({side * 1.35f, 0.52f, 0.35f}, {0.08f, 0.2f, 0.6f}, p.fuselage);  // pylon
    wheel(b, p, {side * 0.5f, 0.13f, 0.15f}, 0.26f, {side * 0.4f, 0.4f, 0.15f});
  }
  wheel(b, p, {0, 0.12f, 1.9f}, 0.2f, {0, 0.45f, 1.9f});
  b.box({0, 1.97f, -2.3f}, {1.7f, 0.06f, 0.42f}, p.fuselage);  // tailplane on top of the fin
  b.setSubmesh(AirplaneModel::colorMaterialIndex);
  b.box({2.4f, 0.6f, 0.25f}, {0.4f, 0.11f, 1.0f}, Color::white());
  b.box({-2.4f, 0.6f, 0.25f}, {0.4f, 0.11f, 1.0f}, Color::white());
  fin(b, {{-2.4f, 1.1f}, {-1.7f, 1.1f}, {-2.15f, 1.95f}, {-2.45f, 1.95f}}, 0.05f, Color::white());
  model.body = b.build("heavy airplane");

  MeshBuilder o(1);
  flatRect(o, -0.65f, 0.65f, -2.55f, 2.65f, 0.04f);
  flatRect(o, -2.75f, 2.75f, -0.4f, 0.9f, 0.04f);
  flatRect(o, -1.0f, 1.0f, -2.65f, -2.0f, 0.04f);
  model.outline = o.build("heavy airplane outline");

  for (float z : {1.05f, 0.45f, -0.15f})
    for (float x : {-0.22f, 0.22f}) model.seatPositions.push_back({x, 1.13f + 0.18f, z});
  model.seatSize = 0.36f;
  model.length = 4.8f;
  model.wingspan = 5.2f;
  return model;
}

Mesh makePassengerCube(float size) {
  MeshBuilder b(1);
  const float h = size / 2, e = size * 0.12f, i = h - e;
  Color c = Color::white();
  // Faces, then the bevels along the edges, then the corner facets.
  for (int axis = 0; axis < 3; ++axis)
    for (float s : {-1.0f, 1.0f}) {
      auto point = [&](float u, float v) {
        Vec3 p{0, 0, 0};
        p[axis] = s * h;
        p[(axis + 1) % 3] = u;
        p[(axis + 2) % 3] = v;
        return p;
      };
      Vec3 out{0, 0, 0};
      out[axis] = s;
      b.face({point(i, i), point(i, -i), point(-i, -i), point(-i, i)}, c, out);
    }
  for (int a = 0; a < 3; ++a) {
    int bAxis = (a + 1) % 3, cAxis = (a + 2) % 3;
    for (float sa : {-1.0f, 1.0f})
      for (float sb : {-1.0f, 1.0f}) {
        auto point = [&](float pa, float pb, float pc) {
          Vec3 p{0, 0, 0};
          p[a] = pa;
          p[bAxis] = pb;
          p[cAxis] = pc;
          return p;
        };
        Vec3 out{0, 0, 0};
        out[a] = sa;
        out[bAxis] = sb;
        b.face({point(sa * h, sb * i, i), point(sa * h, sb * i, -i), point(sa * i, sb * h, -i), point(sa * i, sb * h, i)},
               c, out);
      }
  }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        b.triangle({sx * h, sy * i, sz * i}, {sx * i, sy * h, sz * i}, {sx * i, sy * i, sz * h}, c, {sx, sy, sz});
  return b.build("passenger cube");
}

/*
 * Turns an AirplaneDesign into the meshes and mount points of an AirplaneModel. buildAirplane
 * passes one MeshBuilder through the part helpers to make the body, then gives the propeller and
 * the outline builders of their own. The builder's current submesh is shared state that helpers
 * change, so the slot is set again before the parts that follow them. Stations must be ordered by
 * rising z, and there must be at least one, because the first and last are read directly.
 */
#include "art/airplane_design.h"

#include <cmath>

#include "art/mesh_builder.h"

namespace {
using Station = AirplaneDesign::Station;
using Wing = AirplaneDesign::Wing;

// Faces in colorSlot get white vertices, since their paint comes from the material; faces in
// bodySlot carry their paint in the vertices.
constexpr int colorSlot = AirplaneModel::colorMaterialIndex;
constexpr int bodySlot = AirplaneModel::bodyMaterialIndex;

// An octagon with a flat top (where the seats go) and a flat belly.
std::vector<Vec3> section(const Station& s) {
  float hw = s.width / 2, hh = s.height / 2, k = 0.62f, y = s.middle;
  // The order starts on the flat top at -x and goes round by +x, so edge e joins points e and e +
  // 1, the numbering liveryOf relies on.
  return {{-hw * k, y + hh, s.z}, {hw * k, y + hh, s.z}, {hw, y + hh * 0.35f, s.z}, {hw, y - hh * 0.35f, s.z},
          {hw * k, y - hh, s.z},  {-hw * k, y - hh, s.z}, {-hw, y - hh * 0.35f, s.z}, {-hw, y + hh * 0.35f, s.z}};
}

// Which paint an edge of the octagon takes: 0 top, 2 and 6 the sides, 3 to 5 the belly.
Color liveryOf(const AirplaneDesign& d, size_t edge) {
  if (edge == 2 || edge == 6) return d.side;
  if (edge >= 3 && edge <= 5) return d.belly;
  return d.top;
}

void fuselage(MeshBuilder& b, const AirplaneDesign& d) {
  const std::vector<Station>& stations = d.fuselage;
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    // The casts keep the subtraction signed, so a count larger than the number of segments colours
    // them all instead of wrapping. With 6 stations and 1 coloured segment only i = 4 passes, the
    // last of five.
    bool colored = static_cast<int>(i) >= static_cast<int>(stations.size()) - 1 - d.coloredNoseSegments;
    b.setSubmesh(colored ? colorSlot : bodySlot);
    std::vector<Vec3> back = section(stations[i]), front = section(stations[i + 1]);
    Vec3 center{0, (stations[i].middle + stations[i + 1].middle) / 2, (stations[i].z + stations[i + 1].z) / 2};
    for (size_t e = 0; e < back.size(); ++e) {
      size_t f = (e + 1) % back.size();
      Vec3 mid = (back[e] + back[f] + front[e] + front[f]) * 0.25f;
      b.quad(back[e], back[f], front[f], front[e], colored ? Color::white() : liveryOf(d, e), mid - center);
    }
  }
  b.setSubmesh(bodySlot);
  b.cap(section(stations.front()), d.top, {0, 0, -1});
  b.setSubmesh(d.coloredNoseSegments > 0 ? colorSlot : bodySlot);
  b.cap(section(stations.back()), d.coloredNoseSegments > 0 ? Color::white() : d.top, {0, 0, 1});
}

// The chord of a wing half at a fraction of its span: leading and trailing z, height, half thickness.
struct Chord {
  float x, lead, trail, y, half;
};
// t runs from 0 at the root to 1 at the tip. Swift's wing (chord 1.0 to 0.4, leadZ 0.8, sweep 0.7)
// has its tip from z = 0.1 back to -0.3, at 60% of the root's thickness.
Chord chordAt(const Wing& w, float t) {
  float chord = w.rootChord + (w.tipChord - w.rootChord) * t;
  float lead = w.leadZ - w.sweep * t;
  return {w.halfSpan * t, lead, lead - chord, w.y + w.dihedral * t, w.thickness * (1 - 0.4f * t) / 2};
}
// Mirroring x with side = -1 reverses the winding of the same four corners, so wingPiece also
// passes a centre and cap directions that tell which side is out.
std::vector<Vec3> ring(const Chord& c, float side) {
  float x = c.x * side;
  return {{x, c.y + c.half, c.lead}, {x, c.y + c.half, c.trail}, {x, c.y - c.half, c.trail}, {x, c.y - c.half, c.lead}};
}

// A slab from one chord to another, closed at both ends.
void wingPiece(MeshBuilder& b, const Chord& from, const Chord& to, float side, Color color) {
  std::vector<Vec3> inner = ring(from, side), outer = ring(to, side);
  Vec3 center = (inner[0] + inner[2] + outer[0] + outer[2]) * 0.25f;
  b.loft(inner, outer, color, center);
  b.cap(inner, color, {-side, 0, 0});
  b.cap(outer, color, {side, 0, 0});
}

void wing(MeshBuilder& b, const Wing& w, Color color, bool coloredTips) {
  if (w.halfSpan <= 0) return;
  // Swift's tipShare of 0.2 gives a split of 0.8: the body piece ends at x = 1.28 of 1.6, and the
  // coloured tip starts from the same chord, so they meet flush.
  float split = coloredTips && w.tipShare > 0 ? 1 - w.tipShare : 1;
  for (float side : {-1.0f, 1.0f}) {
    b.setSubmesh(bodySlot);
    wingPiece(b, chordAt(w, 0), chordAt(w, split), side, color);
    if (split < 1) {
      b.setSubmesh(colorSlot);
      wingPiece(b, chordAt(w, split), chordAt(w, 1), side, Color::white());
    }
  }
}

// A thin plate in the YZ plane (a fin) from a convex side profile of (z, y) points, at x.
void fin(MeshBuilder& b, const std::vector<Vec2>& profile, float x, float halfThickness, Color color) {
  std::vector<Vec3> left, right;
  Vec3 center{x, 0, 0};
  for (Vec2 p : profile) {
    left.push_back({x - halfThickness, p.y, p.x});
    right.push_back({x + halfThickness, p.y, p.x});
    center += Vec3{0, p.y, p.x} / static_cast<float>(profile.size());
  }
  b.face(left, color, {-1, 0, 0});
  b.face(right, color, {1, 0, 0});
  b.loft(left, right, color, center);
}

// A cylinder along Z (engine nacelles, pods).
void cylinderZ(MeshBuilder& b, Vec3 center, float radius, float z0, float z1, Color sides, Color front) {
  auto circle = [&](float z) {
    std::vector<Vec3> r;
    for (int k = 0; k < 8; ++k) {
      // Starting at 22.5 degrees puts flat facets, not edges, at the top, bottom and sides.
      float a = (22.5f + 45.0f * k) * math::deg2rad;
      r.push_back({center.x + radius * std::sin(a), center.y + radius * std::cos(a), z});
    }
    return r;
  };
  Vec3 middle{center.x, center.y, (z0 + z1) / 2};
  b.loft(circle(z0), circle(z1), sides, middle);
  b.cap(circle(z0), sides, {0, 0, -1});
  b.cap(circle(z1), front, {0, 0, 1});
}

void wheel(MeshBuilder& b, Color dark, Vec3 at, float size, Vec3 strutTop) {
  b.box(at, {size * 0.5f, size, size}, dark);
  b.beam(strutTop, at + Vec3{0, size * 0.3f, 0}, size * 0.25f, dark);
}

// The height of the fuselage's belly at z (between stations), for struts and gear.
float bellyAt(const std::vector<Station>& stations, float z) {
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const Station &a = stations[i], &c = stations[i + 1];
    if (z >= a.z && z <= c.z) {
      // The floor on the divisor covers two stations at the same z. For sparrow's tail wheel at
      // -1.45, t is about 0.27 between bellies at 0.66 and 0.39, which gives 0.59.
      float t = (z - a.z) / std::max(c.z - a.z, 1e-4f);
      return (a.middle - a.height / 2) * (1 - t) + (c.middle - c.height / 2) * t;
    }
  }
  return stations.empty() ? 0 : stations.front().middle - stations.front().height / 2;
}

void engines(MeshBuilder& b, const AirplaneDesign& d, const Palette& p, AirplaneModel& model) {
  b.setSubmesh(bodySlot);
  for (float x : d.engineX)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 center{side * x, d.engineY, 0};
      bool prop = d.power == AirplaneDesign::Power::wingProps;
      cylinderZ(b, center, d.engineRadius, d.engineBackZ, d.engineFrontZ, d.trim, prop ? d.trim : p.fuselageDark);
      if (d.power == AirplaneDesign::Power::tailJets) {
        // Swift's pylon runs from x = 0.22 to 0.40, from inside the fuselage (half width 0.25
        // there) into the pod, whose inner edge is at 0.31.
        b.box({side * (x - d.engineRadius), d.engineY, (d.engineBackZ + d.engineFrontZ) / 2},
              {d.engineRadius * 1.2f, 0.08f, (d.engineFrontZ - d.engineBackZ) * 0.5f}, d.top);  // pylon
      } else {
        float top = d.wing.y - d.wing.thickness / 2;
        // The maximum keeps the pylon at least 0.1 tall where the nacelle reaches the wing.
        // Pelican's nacelle top at 0.6 is above the wing's underside at 0.545, so the gap is
        // negative and 0.02 is used.
        b.box({side * x, (top + d.engineY + d.engineRadius) / 2, (d.engineBackZ + d.engineFrontZ) / 2 + 0.05f},
              {0.08f, std::max(top - d.engineY - d.engineRadius, 0.02f) + 0.08f,
               (d.engineFrontZ - d.engineBackZ) * 0.5f},
              d.top);
      }
      if (prop) model.propellerHubs.push_back({side * x, d.engineY, d.engineFrontZ + 0.01f});
    }
}

// The flat silhouette under the belly: the fuselage, each wing half and the tailplane, a little larger.
Mesh outlineOf(const AirplaneDesign& d, const std::string& name) {
  MeshBuilder o(1);
  const float y = 0.04f, m = 0.18f;
  float back = d.fuselage.front().z - m, front = d.fuselage.back().z + m, half = 0;
  for (const Station& s : d.fuselage) half = std::max(half, s.width / 2);
  o.face({{-half - m, y, back}, {-half - m, y, front}, {half + m, y, front}, {half + m, y, back}}, Color::white(),
         {0, 1, 0});
  for (const Wing* w : {&d.wing, &d.tailplane}) {
    if (w->halfSpan <= 0) continue;
    Chord root = chordAt(*w, 0), tip = chordAt(*w, 1);
    for (float side : {-1.0f, 1.0f}) {
      // The halves meet at the centre line, so the margin goes on the other three edges and the
      // root stays at x = 0.
      float xr = 0, xt = (tip.x + m) * side;
      o.face({{xr, y, root.lead + m}, {xt, y, tip.lead + m}, {xt, y, tip.trail - m}, {xr, y, root.trail - m}},
             Color::white(), {0, 1, 0});
    }
  }
  return o.build(name + " outline");
}
}  // namespace

AirplaneModel buildAirplane(const AirplaneDesign& d, const Palette& p, const std::string& name) {
  AirplaneModel model;
  model.accent = d.accent;
  MeshBuilder b(2);
  fuselage(b, d);
  b.setSubmesh(bodySlot);
  if (d.windscreenSize.x > 0) b.box(d.windscreenCenter, d.windscreenSize, p.fuselageDark);
  wing(b, d.wing, d.top, true);
  if (d.winglets)
    for (float side : {-1.0f, 1.0f}) {
      Chord tip = chordAt(d.wing, 1);
      b.setSubmesh(colorSlot);
      // The plate reaches from tip.x to tip.x + 0.06, so it stands against the wing's end, and the
      // wingspan below adds the same 0.06.
      fin(b, {{tip.trail, tip.y}, {tip.lead - 0.1f, tip.y}, {tip.trail + 0.05f, tip.y + 0.55f},
              {tip.trail - 0.15f, tip.y + 0.55f}},
          side * (tip.x + 0.03f), 0.03f, Color::white());
    }

  // The tail: fins in the colour slot, the tailplane in the livery with coloured tips.
  b.setSubmesh(colorSlot);
  if (d.tail == AirplaneDesign::Tail::twin) {
    Chord tip = chordAt(d.tailplane, 1);
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vec2> profile;
      // Heights count from the fin's first point, which lands 0.05 below the tailplane's tip
      // height: robin's 0.9 to 1.42 becomes 0.85 to 1.37. z is kept.
      for (Vec2 q : d.fin) profile.push_back({q.x, q.y - d.fin.front().y + tip.y - 0.05f});
      fin(b, profile, side * tip.x, d.finThickness, Color::white());
    }
  } else {
    fin(b, d.fin, 0, d.finThickness, Color::white());
  }
  wing(b, d.tailplane, d.top, false);

  engines(b, d, p, model);
  b.setSubmesh(bodySlot);
  // The extra 0.08 sinks the strut tops into the body, so they leave no gap at the belly.
  float mainTop = bellyAt(d.fuselage, d.mainGearZ) + 0.08f, auxTop = bellyAt(d.fuselage, d.auxGearZ) + 0.08f;
  for (float side : {-1.0f, 1.0f})
    wheel(b, p.fuselageDark, {side * d.mainGearX, d.wheelSize / 2, d.mainGearZ}, d.wheelSize,
          {side * d.mainGearX * 0.7f, mainTop, d.mainGearZ});
  wheel(b, p.fuselageDark, {0, d.wheelSize * 0.35f, d.auxGearZ}, d.wheelSize * 0.7f, {0, auxTop, d.auxGearZ});
  model.body = b.build(name);

  if (d.power == AirplaneDesign::Power::noseProp) {
    const Station& nose = d.fuselage.back();
    model.propellerHubs.push_back({0, nose.middle, nose.z + 0.01f});
  }
  if (!model.propellerHubs.empty()) {
    float blade = d.power == AirplaneDesign::Power::noseProp ? 1.25f : d.engineRadius * 4.4f;
    MeshBuilder prop(1);
    prop.stack({ringXZ(6, 0.13f, -0.02f), ringXZ(6, 0.11f, 0.08f), {{0, 0.22f, 0}}}, {p.propeller, d.trim}, true,
               false);
    prop.transformFrom(0, math::trs({0, 0, 0}, math::angleAxis(90, {1, 0, 0}), {1, 1, 1}));  // its tip forward
    // Added after the rotation, so it is laid out in the final frame: one box through the hub
    // forms both blades, twisted 12 degrees about its length.
    prop.box({0, 0, 0.03f}, {0.09f, blade, 0.035f}, p.propeller, math::angleAxis(12, {0, 1, 0}));
    model.propeller = prop.build(name + " propeller");
  }
  model.outline = outlineOf(d, name);

  // seatY is the surface the cubes stand on, so half a cube is added to get their centres;
  // sparrow's are at 0.95. Each row gives two seats.
  for (float z : d.seatRows)
    for (float x : {-d.seatX, d.seatX}) model.seatPositions.push_back({x, d.seatY + d.seatSize / 2, z});
  model.seatSize = d.seatSize;
  model.length = d.fuselage.back().z - d.fuselage.front().z;
  model.wingspan = 2 * (d.wing.halfSpan + (d.winglets ? 0.06f : 0));
  return model;
}

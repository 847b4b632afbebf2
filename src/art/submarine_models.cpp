/*
 * Shapes the submarine's hull by joining elliptical rings from bow to stern, then sets deck, sail,
 * fins and portholes on it as plain boxes and beams. The parts that move, the hatch lid and the
 * gangway, are built in their rest pose and carry a blend shape of offsets to the other pose, one
 * entry for each vertex. The foam collar takes its size from the same SubmarineShape constants as
 * the hull, so it follows when those change. The badge is a bevelled medal with a flat emblem laid
 * over both faces, and its glow is a hand-built fan that fades through vertex alpha.
 */
#include "art/submarine_models.h"

#include <cmath>
#include <vector>

#include "art/mesh_builder.h"

namespace {
constexpr float pi = 3.14159265f;

const Color hullColor = Color::hex(0xf2b134);
const Color deckColor = Color::hex(0x56606b);
const Color darkColor = Color::hex(0x33393f);
const Color gold = Color::hex(0xe9b949);

// How full the hull is at a station, from the bow tip (z = +15) to the stern (z = −15).
struct Station {
  float z, fullness;
};
// Listed from bow to stern, because makeSubmarine joins each entry to the next and closes the
// first and the last with caps. Fullness scales the width and the height alike.
constexpr Station stations[] = {{15, 0.05f}, {14, 0.5f}, {12, 0.82f}, {8, 1}, {-8, 1},
                                {-11.5f, 0.82f}, {-13.5f, 0.5f}, {-15, 0.18f}};
// At full size the hull spans y from -0.6 - 2.25 = -2.85 to 1.65, so amidships its top reaches
// into the deck plate, whose underside is at 1.56.
constexpr float hullCenterY = -0.6f;
constexpr float hullHalfHeight = 2.25f;

// A ring across the hull at one station, its points going round from the keel's top.
std::vector<Vec3> hullRing(const Station& s, int sides) {
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    float a = 2 * pi * static_cast<float>(i) / static_cast<float>(sides);
    // Point 0 is the top of the ring and the next ones go towards +X. Every ring starts there, so
    // rings with equal `sides` join point to point without a twist.
    ring.push_back({SubmarineShape::halfWidth * s.fullness * std::sin(a),
                    hullCenterY + hullHalfHeight * s.fullness * std::cos(a), s.z});
  }
  return ring;
}

// A ring in the XY plane at depth z.
std::vector<Vec3> discRing(int sides, float radius, float z, float phase = 0) {
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    // The phase is in radians, whereas ringXZ takes degrees.
    float a = 2 * pi * static_cast<float>(i) / static_cast<float>(sides) + phase;
    ring.push_back({radius * std::sin(a), radius * std::cos(a), z});
  }
  return ring;
}

// Vertices from `first` on, turned about the X axis through `hinge` by `degrees`, as a blend shape.
BlendShape hingeShape(const Mesh& mesh, size_t first, Vec3 hinge, float degrees, const std::string& name) {
  BlendShape shape;
  shape.name = name;
  Quat turn = math::euler(degrees, 0, 0);
  // Walks all vertices, since the deltas are matched to the mesh by index; those before `first`
  // get zero and stay put.
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& v = mesh.vertices[i];
    // The offset from the rest pose to the turned one. Blending moves a vertex along a straight
    // line, so only the full weight gives a true turn.
    shape.deltaVertices.push_back(i >= first ? hinge + turn * (v - hinge) - v : Vec3{0, 0, 0});
    // Normals are directions, so they are turned without the hinge point.
    shape.deltaNormals.push_back(i >= first ? turn * mesh.normals[i] - mesh.normals[i] : Vec3{0, 0, 0});
  }
  return shape;
}

// The emblem's flat shapes on one face of a badge (z on that face, `side` ±1 the way it faces).
void emblem(MeshBuilder& b, int kind, float z, float side, Color color) {
  Vec3 out{0, 0, side};
  // x is flipped along with the side, so an emblem has the same layout and point order for a
  // viewer in front of either face.
  auto at = [&](float x, float y) { return Vec3{x * side, y, z}; };
  // Wraps negative kinds too: -1 % 4 is -1 in C++, and adding 4 gives 3, the snowflake; 5 becomes
  // 1, the crown.
  switch (((kind % 4) + 4) % 4) {
    case 0: {  // a five-pointed star: a pentagon and its five points
      std::vector<Vec3> inner;
      for (int i = 0; i < 5; ++i) {
        // The half step puts the pentagon's corners at 36, 108 degrees and so on, between the
        // star's tips at 0, 72 and so on.
        float a = 2 * pi * (static_cast<float>(i) + 0.5f) / 5;
        inner.push_back(at(0.42f * std::sin(a), 0.42f * std::cos(a)));
      }
      b.face(inner, color, out);
      for (int i = 0; i < 5; ++i) {
        float a = 2 * pi * static_cast<float>(i) / 5;
        // Tip i stands on the corners just before and after it. (i + 4) % 5 is i - 1 with a wrap:
        // tip 0 uses corner 4 at 324 degrees and corner 0 at 36.
        b.triangle(inner[(i + 4) % 5], at(1.05f * std::sin(a), 1.05f * std::cos(a)), inner[i], color, out);
      }
      break;
    }
    case 1:  // a crown: a band and three points
      b.face({at(-0.85f, -0.55f), at(0.85f, -0.55f), at(0.85f, -0.15f), at(-0.85f, -0.15f)}, color, out);
      for (float x : {-0.85f, 0.0f, 0.85f}) {
        float w = 0.32f;
        b.triangle(at(x - w, -0.15f), at(x + w, -0.15f), at(x, x == 0 ? 0.85f : 0.6f), color, out);
      }
      break;
    case 2:  // a flame: a tall drop over a round foot
      b.face({at(0, 1.0f), at(0.35f, 0.2f), at(0.6f, -0.25f), at(0.45f, -0.65f), at(0, -0.85f), at(-0.45f, -0.65f),
              at(-0.6f, -0.25f), at(-0.35f, 0.2f)},
             color, out);
      break;
    default:  // a snowflake: three crossing bars
      // Each bar runs right through the centre, so three of them, 60 degrees apart, make six arms.
      // (s, c) is the direction along the bar and (c, -s) the one across it, with w as half the
      // bar's width.
      for (int i = 0; i < 3; ++i) {
        float a = pi * static_cast<float>(i) / 3;
        float c = std::cos(a), s = std::sin(a), r = 1.0f, w = 0.13f;
        b.face({at(-r * s - w * c, -r * c + w * s), at(r * s - w * c, r * c + w * s), at(r * s + w * c, r * c - w * s),
                at(-r * s + w * c, -r * c - w * s)},
               color, out);
      }
      break;
  }
}
}  // namespace

Mesh makeSubmarine(const Palette& p) {
  MeshBuilder b(1);
  const int sides = 14;
  const size_t count = sizeof(stations) / sizeof(stations[0]);
  for (size_t i = 0; i + 1 < count; ++i) {
    // A point on the hull's axis between the two stations, given to loft as the inside the faces
    // turn away from.
    Vec3 middle{0, hullCenterY, (stations[i].z + stations[i + 1].z) / 2};
    b.loft(hullRing(stations[i], sides), hullRing(stations[i + 1], sides), hullColor, middle);
  }
  b.cap(hullRing(stations[0], sides), hullColor, {0, 0, 1});
  b.cap(hullRing(stations[count - 1], sides), darkColor, {0, 0, -1});

  // The deck, a walkway along the top.
  const float deck = SubmarineShape::deckHeight;
  b.box({0, deck - 0.12f, 0}, {2.6f, 0.24f, 22}, deckColor);
  // The sail with its window band, periscope and planes, low enough for airplanes to pass over.
  b.box({0, deck + 1.1f, -1.0f}, {2.3f, 2.2f, 6.2f}, hullColor);
  // Slightly larger than the sail, by 0.03 on each side, so the band stands proud of it and does
  // not share its surface.
  b.box({0, deck + 1.6f, -1.0f}, {2.36f, 0.4f, 6.26f}, darkColor);
  b.box({0, deck + 2.3f, -1.4f}, {1.9f, 0.25f, 4.6f}, shade(hullColor, -0.15f));
  b.beam({0, deck + 2.2f, 0.6f}, {0, deck + 3.0f, 0.6f}, 0.26f, darkColor);
  b.box({0, deck + 3.0f, 0.8f}, {0.32f, 0.32f, 0.7f}, darkColor);
  // One box passes through the sail and leaves (5.8 - 2.3) / 2 = 1.75 showing on each side.
  b.box({0, deck + 1.2f, 0.6f}, {5.8f, 0.2f, 1.4f}, shade(hullColor, -0.2f));
  // Stern fins and the propeller's hub.
  b.box({0, hullCenterY + 0.6f, -13.6f}, {0.28f, 4.4f, 2.4f}, shade(hullColor, -0.2f));
  b.box({0, hullCenterY, -13.6f}, {6.0f, 0.28f, 2.4f}, shade(hullColor, -0.2f));
  // Begins at z = -14.9, inside the hull, and so overlaps the stern cap at -15.
  b.box({0, hullCenterY, -15.3f}, {0.7f, 0.7f, 0.8f}, p.rockDark);
  // Portholes along both sides.
  for (float side : {-1.0f, 1.0f})
    for (float z : {-6.0f, -3.0f, 4.0f, 7.0f})
      b.box({side * (SubmarineShape::halfWidth - 0.05f), 0.55f, z}, {0.2f, 0.6f, 0.6f}, p.window);
  return b.build("submarine");
}

Mesh makeSubmarineHatch(const Palette& p) {
  MeshBuilder b(1);
  b.box({0, 0.04f, 0}, {1.9f, 0.08f, 1.9f}, darkColor);  // the opening under the lid
  // Everything added from here on swings with the lid; a fixed part has to be added above this
  // line.
  size_t lidStart = b.vertexCount();
  b.box({0, 0.16f, 0}, {1.7f, 0.2f, 1.7f}, shade(deckColor, 0.25f));
  b.box({0, 0.3f, 0.35f}, {0.9f, 0.1f, 0.16f}, p.rockDark);  // the handle
  Mesh mesh = b.build("submarine hatch");
  // The hinge is at the lid's rear edge, 1.7 / 2 = 0.85 behind its middle, at half its thickness.
  // The lid turns 110 degrees, 20 past upright.
  mesh.blendShapes.push_back(hingeShape(mesh, lidStart, {0, 0.16f, -0.85f}, -110, "open"));
  return mesh;
}

Mesh makeGangway(const Palette& p, float length) {
  MeshBuilder b(1);
  Color plank = p.trunk, rail = p.platformEdge;
  // The plank's upper face lies at y = 0, so the origin is at walking height.
  b.box({-length / 2, -0.1f, 0}, {length, 0.2f, 1.7f}, plank);
  for (float z : {-0.78f, 0.78f}) {
    b.beam({-length, 0.85f, z}, {0, 0.85f, z}, 0.1f, rail);
    // Posts stand at 0, 1/3, 2/3 and the full length; the 0.01 keeps rounding in the repeated sum
    // from dropping the last. `length` has to be above zero, as the step is a third of it and a
    // step of zero would never end the loop.
    for (float x = 0; x <= length + 0.01f; x += length / 3) b.beam({-x, 0, z}, {-x, 0.85f, z}, 0.1f, rail);
  }
  Mesh mesh = b.build("gangway");
  // At full weight x becomes 0.6 + 0.04x: for a length of 6 the outer end goes from -6 to 0.36 and
  // the near end from 0 to 0.6, both on the hull's side of the origin. The faces only get squeezed
  // along x, so no normal deltas are given.
  BlendShape stowed;
  stowed.name = "stowed";
  // Drawn in, the whole length folds into the hull's side.
  for (const Vec3& v : mesh.vertices) stowed.deltaVertices.push_back({0.6f + 0.04f * v.x - v.x, 0, 0});
  mesh.blendShapes.push_back(stowed);
  return mesh;
}

Mesh makeHullFoam(float reach) {
  MeshBuilder b(1);
  const int segments = 28;
  // The inner edge is an ellipse 3.2 by 14.4. Amidships the hull is about 3.28 wide to each side
  // at the waterline, so the collar starts under it and leaves no gap.
  const float width = SubmarineShape::halfWidth - 0.2f, halfLength = SubmarineShape::length / 2 - 0.6f;
  auto point = [&](int i, float extra) {
    // The wrap makes the last point exactly equal to the first, which closes the collar.
    float t = 2 * pi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vec3{(width + extra) * std::sin(t), 0.06f, (halfLength + extra) * std::cos(t)};
  };
  Color foam{0.93f, 0.97f, 1.0f, 1};
  auto facet = [&](Vec3 a, Vec3 c, Vec3 d) {
    Vec3 middle = (a + c + d) / 3.0f;
    // The way from a corner to the middle in x and z. Position plus uv then gives the same point
    // all over the facet, so the whole facet can be lit as one.
    auto way = [&](Vec3 v) { return Vec2{middle.x - v.x, middle.z - v.z}; };
    b.face({a, c, d}, {way(a), way(c), way(d)}, foam, {0, 1, 0});
  };
  for (int i = 0; i < segments; ++i) {
    Vec3 a = point(i, 0), c = point(i + 1, 0), d = point(i + 1, reach), e = point(i, reach);
    // Each strip is cut along a to d, and each half gets a middle of its own.
    facet(a, c, d);
    facet(a, d, e);
  }
  return b.build("hull foam");
}

Mesh makeBossBadge(Color face, int emblemKind) {
  MeshBuilder b(1);
  const int sides = 18;
  const float radius = 1.8f, inner = 1.5f, half = 0.22f;
  b.loft(discRing(sides, radius, -half), discRing(sides, radius, half), gold, {0, 0, 0});
  for (float side : {-1.0f, 1.0f}) {
    // The bevel narrows from 1.8 to 1.5 while rising 0.1, so the face lies at z = 0.32 either way.
    std::vector<Vec3> bevel = discRing(sides, inner, side * (half + 0.1f));
    b.loft(discRing(sides, radius, side * half), bevel, shade(gold, 0.2f), {0, 0, 0});
    b.cap(bevel, face, {0, 0, side});
    // The emblem floats 0.04 in front of the face, so the two never compete for the same depth,
    // and it fits well within the 1.5 radius.
    emblem(b, emblemKind, side * (half + 0.14f), side, shade(face, 0.6f));
  }
  return b.build("boss badge");
}

Mesh makeBadgeGlow() {
  Mesh mesh;
  mesh.name = "badge glow";
  const int sides = 24;
  mesh.vertices.push_back({0, 0, 0});
  // Opaque in the middle and clear at the rim; interpolation between the two makes the soft
  // falloff. Colours have to be added in step with the vertices.
  mesh.colors.push_back(Color{1, 1, 1, 1});
  for (int i = 0; i < sides; ++i) {
    float a = 2 * pi * static_cast<float>(i) / static_cast<float>(sides);
    mesh.vertices.push_back({3.5f * std::sin(a), 3.5f * std::cos(a), 0});
    mesh.colors.push_back(Color{1, 1, 1, 0});
  }
  mesh.normals.assign(mesh.vertices.size(), Vec3{0, 0, -1});
  std::vector<uint32_t> triangles;
  for (int i = 0; i < sides; ++i) {
    triangles.push_back(0);
    triangles.push_back(1 + static_cast<uint32_t>(i));
    // The wrap closes the fan: the last triangle is 0, 24, 1. This order of corners faces -Z, in
    // line with the normals above.
    triangles.push_back(1 + static_cast<uint32_t>((i + 1) % sides));
  }
  mesh.submeshes = {triangles};
  return mesh;
}

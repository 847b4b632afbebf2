/*
 * Assembles low-polygon solids from boxes, beams, rings and single faces, and hands them back as
 * new meshes or, for the sleigh, as a whole airplane model. A maker usually fills a MeshBuilder,
 * choosing the submesh before it adds the geometry that belongs there, and ends with build. White
 * is used where a material supplies the colour; other colours come from the palette or from the
 * constants below. The blasted mountain is made by altering the finished whole one, so a change to
 * the whole one carries over to it. The makers share no state that changes.
 */
#include "art/piece_models.h"

#include <algorithm>
#include <cmath>

#include "art/effect_models.h"
#include "art/mesh_builder.h"
#include "art/tile_models.h"

namespace {
const Color jumpsuit = Color::hex(0x5d6b3c);
const Color jumpsuitDark = Color::hex(0x46512c);
const Color skin = Color::hex(0xeec39a);
const Color portalStone = Color::hex(0x4a4e63);
const Color portalStoneLight = Color::hex(0x6c7189);
const Color sleighRed = Color::hex(0xc8322c);
const Color gold = Color::hex(0xe8b53a);
const Color reindeer = Color::hex(0x8a5a3b);
const Color antler = Color::hex(0xe3d3ad);

// A flat annulus at height y between two radii, facing up.
void annulus(MeshBuilder& b, int sides, float inner, float outer, float y, Color color) {
  // Both rings have the same number of sides and no turn, so corner k of one lies on the same
  // spoke as corner k of the other.
  auto in = ringXZ(sides, inner, y), out = ringXZ(sides, outer, y);
  for (int k = 0; k < sides; ++k) {
    int j = (k + 1) % sides;
    b.quad(in[k], in[j], out[j], out[k], color, math::up);
  }
}

// A plate seen from both sides (a flag, a harness strap).
void doubleFace(MeshBuilder& b, const std::vector<Vec3>& points, Color color, Vec3 normal) {
  b.face(points, color, normal);
  // The back is a face of its own with the opposite normal, a little darker so the two sides can
  // be told apart.
  b.face(points, shade(color, -0.12f), -normal);
}

void flatRect(MeshBuilder& b, float x0, float x1, float z0, float z1, float y) {
  b.quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, Color::white(), math::up);
}

// Flat normals again after vertices moved (every face of a builder mesh has vertices of its own).
void refacet(Mesh& mesh) {
  for (const auto& triangles : mesh.submeshes)
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
      // Reads the positions after the move, so this has to run once all vertices are in place.
      Vec3 a = mesh.vertices[triangles[i]], b = mesh.vertices[triangles[i + 1]], c = mesh.vertices[triangles[i + 2]];
      // The order of the two edges fixes the sign; swapped, the normals would point to the other
      // side.
      Vec3 n = math::normalized(glm::cross(b - a, c - a));
      // A triangle squashed to no area has no direction of its own and keeps the normals it had.
      if (n == Vec3{0, 0, 0}) continue;
      for (size_t k = 0; k < 3; ++k) mesh.normals[triangles[i + k]] = n;
    }
}

// `at` is the point on the ground under the body's middle, and the animal looks towards +Z. The
// legs start at 0.62, just inside the body, whose underside is at 0.78 - 0.18 = 0.6, so no gap
// shows at the joint.
void reindeerAt(MeshBuilder& b, Vec3 at) {
  b.box(at + Vec3{0, 0.78f, 0}, {0.34f, 0.36f, 0.85f}, reindeer);
  for (float x : {-0.12f, 0.12f})
    for (float z : {-0.3f, 0.3f}) b.beam(at + Vec3{x, 0.62f, z}, at + Vec3{x, 0.05f, z + 0.08f}, 0.08f, reindeer);
  b.beam(at + Vec3{0, 0.85f, 0.35f}, at + Vec3{0, 1.2f, 0.55f}, 0.16f, reindeer);  // neck
  b.box(at + Vec3{0, 1.25f, 0.7f}, {0.2f, 0.2f, 0.34f}, shade(reindeer, 0.08f));   // head
  b.box(at + Vec3{0, 1.22f, 0.9f}, {0.08f, 0.08f, 0.06f}, Color::hex(0xd8342c));    // nose
  for (float s : {-1.0f, 1.0f}) {
    Vec3 base = at + Vec3{s * 0.07f, 1.35f, 0.62f};
    b.beam(base, base + Vec3{s * 0.22f, 0.34f, -0.05f}, 0.04f, antler);
    // The tine starts about halfway up the main branch; if the branch's end moves, this start has
    // to move with it.
    b.beam(base + Vec3{s * 0.12f, 0.18f, -0.03f}, base + Vec3{s * 0.12f, 0.34f, 0.12f}, 0.035f, antler);
  }
}
}  // namespace

Mesh makeDropPad(const Palette& p) {
  MeshBuilder b(2);
  b.setSubmesh(DropPadSlots::bodyMaterialIndex);
  const int sides = 16;
  // The side rises from below the ground to 0.22, then slopes in to radius 3.05 at 0.34, where the
  // flat top begins.
  b.stack({ringXZ(sides, 3.25f, -0.1f), ringXZ(sides, 3.25f, 0.22f), ringXZ(sides, 3.05f, 0.34f)},
          {p.platformEdge, p.platform}, false, false);
  // The top is a set of bands that share their radii: 3.05 to 2.6, 1.95 to 1.25, 1.25 to 0.75,
  // then the middle disc. The gap from 2.6 to 1.95 is left for the coloured ring, so a radius has
  // to change in both bands that meet there.
  annulus(b, sides, 2.6f, 3.05f, 0.34f, p.platform);
  annulus(b, sides, 1.25f, 1.95f, 0.34f, p.platform);
  annulus(b, sides, 0.75f, 1.25f, 0.34f, p.marking);
  b.face(ringXZ(sides, 0.75f, 0.34f), p.platform, math::up);
  // A pole with a flag of the accepted colour: seen from afar where the pad's ring is too flat to read.
  Vec3 pole{2.75f, 0, -0.4f};
  b.beam(pole + Vec3{0, 0.3f, 0}, pole + Vec3{0, 4.6f, 0}, 0.13f, p.fuselageDark);
  b.setSubmesh(DropPadSlots::colorMaterialIndex);
  annulus(b, sides, 1.95f, 2.6f, 0.35f, Color::white());
  // The flag is a triangle in a plane of constant x. Its near edge, 0.07 from the pole's axis,
  // just touches the pole, whose half thickness is 0.065.
  doubleFace(b, {pole + Vec3{0, 4.5f, 0.07f}, pole + Vec3{0, 3.4f, 0.07f}, pole + Vec3{0, 3.95f, 1.7f}},
             Color::white(), math::right);
  return b.build("drop pad");
}

Mesh makeTrooper(const Palette&) {
  MeshBuilder b(1);
  for (float x : {-0.1f, 0.1f}) b.box({x, 0.23f, 0}, {0.14f, 0.46f, 0.17f}, jumpsuitDark);
  b.box({0, 0.68f, 0}, {0.4f, 0.46f, 0.26f}, jumpsuit);
  b.box({0, 1.0f, 0.01f}, {0.23f, 0.22f, 0.23f}, skin);
  b.box({0, 1.14f, 0}, {0.29f, 0.09f, 0.29f}, jumpsuitDark);  // helmet
  // The arms run forward and inwards, from x = 0.23 at the shoulder to 0.23 * 0.75 = 0.17 at the
  // hand. The hands end at height 0.66 and z = 0.27, next to TrooperShape::carriedCube, so the two
  // have to be moved together.
  for (float x : {-0.23f, 0.23f}) b.beam({x, 0.86f, 0}, {x * 0.75f, 0.66f, 0.27f}, 0.09f, jumpsuit);
  return b.build("trooper");
}

Mesh makeTrooperCanopy(const Palette& p) {
  MeshBuilder b(1);
  const int gores = 8;
  auto rim = ringXZ(gores, 1.3f, 2.25f), middle = ringXZ(gores, 1.0f, 2.8f);
  // `inside` is a point under the dome; the vector from it to the middle of a face gives that
  // face's outward direction.
  Vec3 top{0, 3.1f, 0}, inside{0, 2.4f, 0};
  for (int k = 0; k < gores; ++k) {
    int j = (k + 1) % gores;
    Color c = k % 2 ? jumpsuit : p.canopy;
    b.quad(rim[k], rim[j], middle[j], middle[k], c, (rim[k] + middle[j]) * 0.5f - inside);
    b.triangle(middle[k], middle[j], top, c, (middle[k] + middle[j] + top) / 3.0f - inside);
    // The lower band once more, facing inwards and darker, so the canopy also has a surface when
    // seen from below.
    b.quad(rim[k], rim[j], middle[j], middle[k], shade(c, -0.25f), inside - (rim[k] + middle[j]) * 0.5f);
  }
  // Odd corners lie on the diagonals (45, 135, 225 and 315 degrees), so there is one line in each
  // quarter and the signs of x and z pick the nearer shoulder. Even corners lie on an axis, where
  // one of those signs would mean nothing.
  for (int k = 1; k < gores; k += 2) {
    Vec3 shoulder{rim[k].x > 0 ? 0.2f : -0.2f, 0.9f, rim[k].z > 0 ? 0.05f : -0.05f};
    b.beam(shoulder, rim[k], 0.025f, p.canopy);
  }
  return b.build("trooper canopy");
}

Mesh makePortalRing(const Palette&) {
  MeshBuilder b(2);
  const int segments = 24;
  const float radius = 3.0f, halfWidth = 0.38f, halfDepth = 0.42f, y0 = PortalSlots::mouthHeight;
  auto at = [&](int k, float r, float z) {
    // The angle starts at the top of the ring and grows towards +X.
    float a = (360.0f * k / segments) * math::deg2rad;
    return Vec3{r * std::sin(a), y0 + r * std::cos(a), z};
  };
  Vec3 center{0, y0, 0};
  for (int k = 0; k < segments; ++k) {
    // No wrap is needed: at k = 24 the angle is 360 degrees, which meets the first segment again.
    int j = k + 1;
    // The inner radius, 3 - 0.38 = 2.62, stays just above PortalSlots::mouthRadius, to which the
    // swirl reaches.
    float rin = radius - halfWidth, rout = radius + halfWidth;
    Color facet = k % 2 ? portalStone : shade(portalStone, 0.06f);
    // The middle of the segment's centre line; its offset from the ring's centre points outwards
    // for the outer wall and, reversed, inwards for the band.
    Vec3 mid = (at(k, radius, 0) + at(j, radius, 0)) * 0.5f;
    b.setSubmesh(PortalSlots::ringMaterialIndex);
    b.quad(at(k, rout, -halfDepth), at(j, rout, -halfDepth), at(j, rout, halfDepth), at(k, rout, halfDepth), facet,
           mid - center);
    for (float s : {-1.0f, 1.0f})
      b.quad(at(k, rin, s * halfDepth), at(j, rin, s * halfDepth), at(j, rout, s * halfDepth),
             at(k, rout, s * halfDepth), k % 3 == 0 ? portalStoneLight : facet, {0, 0, s});
    b.setSubmesh(PortalSlots::bandMaterialIndex);
    b.quad(at(k, rin, -halfDepth), at(j, rin, -halfDepth), at(j, rin, halfDepth), at(k, rin, halfDepth),
           Color::white(), center - mid);
  }
  // The loop ends with the band's submesh selected, so the plinth has to switch back or it would
  // take the portal's colour.
  b.setSubmesh(PortalSlots::ringMaterialIndex);
  b.box({0, 0.3f, 0}, {3.2f, 0.6f, 1.6f}, portalStone);
  b.box({0, 0.75f, 0}, {2.2f, 0.3f, 1.2f}, portalStoneLight);
  // Its top is at 1.35 + 0.5 = 1.85, above the ring's lowest point at 5 - 3.38 = 1.62, so the two
  // interlock.
  b.box({0, 1.35f, 0}, {0.9f, 1.0f, 0.7f}, portalStone);  // reaches the ring's foot
  return b.build("portal ring");
}

Mesh makePortalSwirl() {
  MeshBuilder b(1);
  const int spokes = 32, rings = 6;
  const float radius = PortalSlots::mouthRadius;
  for (int r = 0; r < rings; ++r) {
    float r0 = radius * r / rings, r1 = radius * (r + 1) / rings;
    for (int k = 0; k < spokes; ++k) {
      float a0 = 360.0f * k / spokes * math::deg2rad, a1 = 360.0f * (k + 1) / spokes * math::deg2rad;
      // Three arms winding inwards; the rim thins out.
      float arm = 0.5f + 0.5f * std::cos(3 * (a0 + a1) * 0.5f - 1.9f * (r0 + r1) * 0.5f);
      // `arm` goes from 0 between the arms to 1 on their crests, taken at the cell's middle angle
      // and radius. The cosine's phase shifts by 1.9 per unit of radius, which bends the arms into
      // spirals. On a crest alpha is 0.25 + 0.65 = 0.9 in the innermost ring (r = 0) and 0.9 * (1
      // - 0.55 * 5 / 6) = 0.49 in the outermost.
      float alpha = (0.25f + 0.65f * arm * arm) * (1.0f - 0.55f * static_cast<float>(r) / rings);
      Color c{1, 1, 1, alpha};
      Vec3 p00{r0 * std::sin(a0), r0 * std::cos(a0), 0}, p01{r0 * std::sin(a1), r0 * std::cos(a1), 0};
      Vec3 p10{r1 * std::sin(a0), r1 * std::cos(a0), 0}, p11{r1 * std::sin(a1), r1 * std::cos(a1), 0};
      // In the innermost ring r0 is 0, so p00 and p01 are the same point and a quad would have an
      // edge of no length.
      if (r == 0)
        b.triangle(p00, p10, p11, c, math::forward);
      else
        b.quad(p00, p10, p11, p01, c, math::forward);
    }
  }
  return b.build("portal swirl");
}

Mesh makePortalOrb() {
  Palette white;
  white.flame = white.smoke = Color::white();
  Mesh orb = makeExplosionPuff(white, 7);
  // An even scaling about the origin leaves the normals' directions right, so only the positions
  // change.
  for (Vec3& v : orb.vertices) v *= 0.9f;
  orb.name = "portal orb";
  return orb;
}

Mesh makeBalloon(const Palette& p, Color stripe) {
  MeshBuilder b(1);
  const int sides = 12;
  // Radii and heights are read in pairs from the bottom up, and `bands` has to equal the length of
  // both arrays; six rings give five strips.
  const float radii[] = {0.35f, 1.15f, 1.75f, 1.8f, 1.45f, 0.8f};
  const float heights[] = {-1.9f, -1.2f, -0.2f, 0.7f, 1.6f, 2.2f};
  const int bands = 6;
  for (int i = 0; i + 1 < bands; ++i) {
    auto lower = ringXZ(sides, radii[i], heights[i]), upper = ringXZ(sides, radii[i + 1], heights[i + 1]);
    for (int k = 0; k < sides; ++k) {
      int j = (k + 1) % sides;
      Color c = k % 2 ? stripe : p.canopy;
      // The strip round the mouth is a little darker than the rest.
      b.quad(lower[k], lower[j], upper[j], upper[k], i == 0 ? shade(c, -0.1f) : c,
             (lower[k] + upper[j]) * 0.5f - Vec3{0, 0.3f, 0});
    }
  }
  b.face(ringXZ(sides, radii[bands - 1], heights[bands - 1]), stripe, math::up);
  b.box({0, -2.85f, 0}, {0.62f, 0.45f, 0.62f}, p.trunk);
  // The quarter turn of 45 degrees puts the four ropes on the diagonals, over the basket's
  // corners. They end at -2.65, just below the basket's rim at -2.85 + 0.225 = -2.625.
  auto mouth = ringXZ(4, 0.35f, -1.9f, 45);
  for (int k = 0; k < 4; ++k) b.beam(mouth[k], Vec3{mouth[k].x * 0.75f, -2.65f, mouth[k].z * 0.75f}, 0.035f, p.soot);
  return b.build("balloon");
}

AirplaneModel makeSleigh(const Palette& p) {
  AirplaneModel model;
  MeshBuilder b(2);
  b.setSubmesh(AirplaneModel::bodyMaterialIndex);
  // The sleigh itself fills z from -1.9 to -0.1; the reindeer stand in front of it, and the parts
  // below are placed from these two ends.
  const float back = -1.9f, front = -0.1f;
  for (float x : {-0.55f, 0.55f}) {
    b.beam({x, 0.08f, back}, {x, 0.08f, front + 0.2f}, 0.09f, gold);
    b.beam({x, 0.08f, front + 0.2f}, {x, 0.55f, front + 0.55f}, 0.09f, gold);  // the runner curls up in front
    for (float z : {back + 0.35f, front - 0.3f}) b.beam({x, 0.1f, z}, {x * 0.9f, 0.35f, z}, 0.07f, gold);
  }
  b.box({0, 0.55f, (back + front) / 2}, {1.3f, 0.45f, 1.8f}, sleighRed);
  b.box({0, 0.95f, back + 0.2f}, {1.3f, 0.5f, 0.35f}, sleighRed);  // the backrest
  b.box({0, 0.72f, front + 0.05f}, {1.1f, 0.5f, 0.2f}, sleighRed);
  b.setSubmesh(AirplaneModel::colorMaterialIndex);
  for (float x : {-0.68f, 0.68f}) b.box({x, 0.8f, (back + front) / 2}, {0.07f, 0.1f, 1.85f}, Color::white());
  b.box({0, 1.22f, back + 0.2f}, {1.36f, 0.07f, 0.4f}, Color::white());
  // The reindeer carry their own vertex colours, so they go back into the body's submesh.
  b.setSubmesh(AirplaneModel::bodyMaterialIndex);
  reindeerAt(b, {0, 0, 1.05f});
  reindeerAt(b, {0, 0, 2.3f});
  // The reins narrow from 0.45 to 0.135 either side and reach the front reindeer, passing about
  // 0.3 from the middle at the rear one, clear of its body's half width of 0.17.
  for (float x : {-0.45f, 0.45f}) b.beam({x, 0.6f, front + 0.1f}, {x * 0.3f, 0.85f, 2.3f}, 0.04f, p.soot);
  model.body = b.build("sleigh");

  MeshBuilder o(1);
  // Two rectangles that meet at z = 0.35: a wide one under the sleigh and a narrow one under the
  // team, ending at 3.25, just past the front nose at 3.23.
  flatRect(o, -0.95f, 0.95f, back - 0.25f, front + 0.45f, 0.04f);
  flatRect(o, -0.45f, 0.45f, front + 0.45f, 3.25f, 0.04f);
  model.outline = o.build("sleigh outline");

  for (float z : {-0.45f, -1.05f})
    for (float x : {-0.28f, 0.28f}) model.seatPositions.push_back({x, 0.95f, z});
  model.seatSize = 0.36f;
  // These sizes are set by hand and not measured from the mesh, so they have to follow any change
  // of shape; rear to nose is 1.9 + 3.23 = 5.13.
  model.length = 5.2f;
  model.wingspan = 1.8f;
  return model;
}

Mesh makeChristmasMountain(const Palette& p) {
  MeshBuilder b(1);
  // An odd variant makes makeMountain add its second, smaller peak.
  b.add(makeMountain(p, 1), math::trs({0, 0, 0}, math::identity(), {1.7f, 1.8f, 1.7f}));
  return b.build("christmas mountain");
}

Mesh makeBlastedMountain(const Palette& p) {
  // The whole mountain with its top pressed down into a sooty crater, and its rubble strewn around.
  Mesh mountain = makeChristmasMountain(p);
  const float cut = 5.5f;
  for (size_t i = 0; i < mountain.vertices.size(); ++i) {
    Vec3& v = mountain.vertices[i];
    if (v.y <= cut) continue;
    // Heights above the cut are mirrored below it at 0.3 of their size, at most 0.9 deep: 7
    // becomes 5.05, and anything from 8.5 up becomes 4.6, which makes a level floor.
    v.y = cut - 0.3f * std::min(v.y - cut, 3.0f);
    // Only moved vertices turn sooty, so a face that crosses the cut keeps its rock or snow colour
    // at its lower corners.
    mountain.colors[i] = math::lerp(p.soot, p.rockDark, 0.35f);
  }
  // Has to come before the mesh is added to the builder, which would otherwise receive normals
  // from the unbroken slopes.
  refacet(mountain);
  MeshBuilder b(1);
  b.add(mountain);
  for (int i = 0; i < 9; ++i) {
    // Nine steps of 40 degrees fill the circle, and the shift added to each is smaller than a
    // step, so the chunks stay spread out.
    float a = (40.0f * i + 25 * variation(11, i)) * math::deg2rad;
    float d = 6.0f + 3.5f * variation(12, i);
    float s = 0.5f + 0.7f * variation(13, i);
    // The centre is at half the chunk's height, so before it is tilted it rests on y = 0.
    b.box({std::sin(a) * d, s * 0.4f, std::cos(a) * d}, {s, s * 0.8f, s * 1.2f}, i % 3 ? p.rockDark : p.soot,
          math::euler(10.0f * i, 37.0f * i, 0));
  }
  return b.build("blasted mountain");
}

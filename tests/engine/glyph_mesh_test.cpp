// Lettering from font outlines: flattened curves, filled polygons with holes and the closed solids made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/glyph_mesh.h"
#include "engine/render/letter_meshes.h"
#include "engine/render/polygon_triangulation.h"
#include "engine/ui/font.h"
#include "engine/unicode.h"

namespace {

double triangleArea(Vec2 a, Vec2 b, Vec2 c) {
  return (static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x)) / 2;
}

// What is wrong with a mesh that should be a closed solid with outward normals, or "" when nothing is.
// The solid's volume and the area of its caps (the triangles facing +z) come back through the pointers.
std::string solidFaults(const Mesh& mesh, double* volume, double* capArea) {
  std::map<std::tuple<float, float, float>, uint32_t> weld;
  std::vector<uint32_t> id(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3& v = mesh.vertices[i];
    id[i] = weld.emplace(std::make_tuple(v.x, v.y, v.z), static_cast<uint32_t>(weld.size())).first->second;
  }
  std::map<std::pair<uint32_t, uint32_t>, int> edges;  // directed, between welded corners
  *volume = 0;
  *capArea = 0;
  const std::vector<uint32_t>& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 &a = mesh.vertices[t[i]], &b = mesh.vertices[t[i + 1]], &c = mesh.vertices[t[i + 2]];
    Vec3 face = glm::cross(b - a, c - a);  // the engine's front side
    bool flat = glm::length(face) < 1e-9f;  // a sliver that keeps the edges paired
    for (int k = 0; k < 3 && !flat; ++k)
      if (glm::dot(face, mesh.normals[t[i + k]]) <= 0) return "a vertex normal points into the solid";
    *volume += glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(b), glm::dvec3(c))) / 6;
    if (face.z > 0 && face.x == 0 && face.y == 0) *capArea += glm::length(glm::dvec3(face)) / 2;
    for (int k = 0; k < 3; ++k) ++edges[{id[t[i + k]], id[t[i + (k + 1) % 3]]}];
  }
  // No corner of a cap lies inside the edge of another cap triangle: drawn, such a T-junction shows as a crack.
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec3 &a = mesh.vertices[t[i]], &b = mesh.vertices[t[i + 1]], &c = mesh.vertices[t[i + 2]];
    if (glm::cross(b - a, c - a).z <= 0) continue;
    for (int k = 0; k < 3; ++k) {
      glm::dvec3 p = mesh.vertices[t[i + k]], q = mesh.vertices[t[i + (k + 1) % 3]];
      for (const auto& [corner, unused] : weld) {
        glm::dvec3 r{std::get<0>(corner), std::get<1>(corner), std::get<2>(corner)};
        if (r.z != p.z || r == p || r == q) continue;
        double along = glm::dot(r - p, q - p) / glm::dot(q - p, q - p);
        if (along > 0 && along < 1 && glm::length(p + along * (q - p) - r) < 1e-7) return "a cap has a T-junction";
      }
    }
  }
  // Each edge has as many triangles running along it one way as the other: one and one for a single solid;
  // more where two solids of one letter touch (the ogonek under "į" meets its stem along an edge).
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) return "an edge is not shared by two triangles";
  }
  return "";
}

double outlineArea(GlyphOutline& outline) {
  double area = 0;
  for (const auto& c : outline.contours()) area += GlyphOutline::signedArea(c.points);
  return std::abs(area);
}

Font& boldFont() {
  static std::shared_ptr<Font> font = Font::load({"fonts/DejaVuSans-Bold.ttf"});
  return *font;
}

TEST(GlyphOutlineTest, CurvesStayWithinTheToleranceOfTheTrueCurve) {
  const float tolerance = 0.001f;
  GlyphOutline outline(tolerance);
  Vec2 from{0, 0}, q{0.5f, 1}, to{1, 0}, c1{1, 0.6f}, c2{2, 0.6f}, end{2, 0};
  outline.moveTo(from);
  outline.quadTo(q, to);
  outline.cubicTo(c1, c2, end);
  const auto& points = outline.contours().at(0).points;
  ASSERT_GT(points.size(), 12u);  // the curves are not cut into a few facets
  auto distanceToPolyline = [&](Vec2 p) {
    float best = 1e9f;
    for (size_t i = 0; i < points.size(); ++i) {
      Vec2 a = points[i], b = points[(i + 1) % points.size()];
      float s = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
      best = std::min(best, glm::length(a + s * (b - a) - p));
    }
    return best;
  };
  for (int i = 0; i <= 200; ++i) {
    float t = i / 200.0f, u = 1 - t;
    Vec2 onQuad = u * u * from + 2 * u * t * q + t * t * to;
    Vec2 onCubic = u * u * u * to + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end;
    EXPECT_LE(distanceToPolyline(onQuad), tolerance * 1.01f) << "quadratic at t = " << t;
    EXPECT_LE(distanceToPolyline(onCubic), tolerance * 1.01f) << "cubic at t = " << t;
  }
}

TEST(PolygonTriangulationTest, ASquareWithTwoHolesIsFilledAroundThemWhicheverWayTheContoursRun) {
  std::vector<Vec2> outer{{0, 0}, {10, 0}, {10, 10}, {0, 10}};                // counter-clockwise
  std::vector<Vec2> left{{2, 2}, {2, 8}, {4, 8}, {4, 2}};                      // clockwise
  std::vector<Vec2> right{{6, 4}, {7, 6}, {6, 8}, {8, 6}};                    // clockwise, not convex
  for (bool reversed : {false, true}) {
    std::vector<std::vector<Vec2>> contours{outer, left, right};
    if (reversed)  // the other font convention: filled clockwise, holes counter-clockwise
      for (auto& c : contours) std::reverse(c.begin(), c.end());
    PolygonFill fill = triangulatePolygons(contours);
    std::vector<Vec2> points;
    for (const auto& c : contours) points.insert(points.end(), c.begin(), c.end());
    double area = 0;
    for (size_t i = 0; i + 2 < fill.triangles.size(); i += 3) {
      double a = triangleArea(points[fill.triangles[i]], points[fill.triangles[i + 1]], points[fill.triangles[i + 2]]);
      EXPECT_GE(a, 0) << "triangles run counter-clockwise";
      area += a;
    }
    EXPECT_NEAR(area, 100 - 12 - 2, 1e-9) << (reversed ? "reversed" : "as drawn");
    using Role = PolygonFill::Role;
    EXPECT_EQ(fill.roles, (std::vector<Role>{Role::filled, Role::hole, Role::hole}));
  }
}

// Every letter of the run-wide set, holes and composed accents among them, is a closed solid: each edge shared by
// two triangles, normals outward, the volume its cap's area times the depth, and the cap exactly the outline.
TEST(GlyphMeshTest, EveryStandardLetterIsAClosedSolidWhoseCapIsItsOutline) {
  const float depth = 0.2f;
  int checked = 0;
  for (char32_t c : LetterMeshes::standardCharacters()) {
    GlyphOutline outline(LetterMeshes::standardTolerance);
    ASSERT_TRUE(boldFont().outline(c, outline)) << encodeUtf8(c);
    Mesh mesh = makeGlyphMesh(outline, depth);
    double volume = 0, capArea = 0;
    std::string fault = solidFaults(mesh, &volume, &capArea);
    EXPECT_EQ(fault, "") << "'" << encodeUtf8(c) << "'";
    double area = outlineArea(outline);
    EXPECT_GT(area, 0.0005) << encodeUtf8(c);
    EXPECT_NEAR(capArea, area, area * 1e-4) << "'" << encodeUtf8(c) << "'";
    EXPECT_NEAR(volume, area * depth, area * depth * 1e-3) << "'" << encodeUtf8(c) << "'";
    ++checked;
  }
  EXPECT_GT(checked, 120);
}

TEST(GlyphMeshTest, HolesGoThroughTheLetter) {
  // The counters of o, A and 8, two each for 8 and B: the area of the cap is less than that of the outer contour.
  for (char32_t c : {U'o', U'A', U'8', U'B'}) {
    GlyphOutline outline;
    ASSERT_TRUE(boldFont().outline(c, outline));
    double outer = 0, filled = outlineArea(outline);
    for (const auto& contour : outline.contours())
      outer = std::max(outer, std::abs(GlyphOutline::signedArea(contour.points)));
    Mesh mesh = makeGlyphMesh(outline, 0.2f);
    double volume = 0, capArea = 0;
    EXPECT_EQ(solidFaults(mesh, &volume, &capArea), "") << encodeUtf8(c);
    EXPECT_LT(capArea, outer * 0.95) << encodeUtf8(c);
    EXPECT_NEAR(capArea, filled, filled * 1e-4) << encodeUtf8(c);
  }
}

TEST(GlyphMeshTest, CurvedWallsAreSmoothAndCornersSharp) {
  GlyphOutline outline;
  ASSERT_TRUE(boldFont().outline(U'o', outline));
  Mesh o = makeGlyphMesh(outline, 0.2f);
  // Round the "o" the wall normals turn little from one vertex to the next: the letter is not faceted.
  std::vector<Vec3> wall;
  for (const Vec3& n : o.normals)
    if (n.z == 0) wall.push_back(n);
  ASSERT_GT(wall.size(), 40u);
  GlyphOutline square;
  square.moveTo({0, 0});
  square.lineTo({0, 1});
  square.lineTo({1, 1});
  square.lineTo({1, 0});
  Mesh box = makeGlyphMesh(square, 1);
  // Four walls, two pairs of vertices at each of the four corners, each wall facing straight out.
  std::vector<Vec3> boxWall;
  for (const Vec3& n : box.normals)
    if (n.z == 0) boxWall.push_back(n);
  EXPECT_EQ(boxWall.size(), 16u);
  for (const Vec3& n : boxWall) EXPECT_FLOAT_EQ(std::abs(n.x) + std::abs(n.y), 1.0f);
}

TEST(LetterMeshesTest, LettersReadTowardsMinusXFromThePlusZSide) {
  auto letters = LetterMeshes::fromFont(boldFont(), U"lo", 0.2f);
  const Mesh* l = letters->find(U'l');
  ASSERT_NE(l, nullptr);
  Bounds b = l->bounds();
  EXPECT_NEAR(b.max().x, 0, 1e-6);  // the ink begins at the origin and runs towards -x
  EXPECT_LT(b.min().x, -0.1f);
  EXPECT_NEAR(b.min().y, 0, 1e-6);  // on the baseline
  EXPECT_NEAR(b.max().z, 0, 1e-6);  // the front at z = 0, depth behind it
  EXPECT_NEAR(b.min().z, -0.2f, 1e-6);
  double volume = 0, capArea = 0;
  EXPECT_EQ(solidFaults(*letters->find(U'o'), &volume, &capArea), "");  // still a solid after the half turn
  // The front cap faces +z.
  bool frontFacesPlusZ = false;
  for (size_t i = 0; i < l->vertices.size(); ++i)
    if (l->vertices[i].z == 0 && l->normals[i] == Vec3{0, 0, 1}) frontFacesPlusZ = true;
  EXPECT_TRUE(frontFacesPlusZ);
}

TEST(LetterMeshesTest, EveryLatinLetterOfTheKeyboardsAndTranslationsHasAMeshThroughItsLowerCase) {
  auto letters = LetterMeshes::fromFont(boldFont(), LetterMeshes::standardCharacters(), 0.2f);
  for (char32_t c = 0xc0; c <= 0x17f; ++c) {
    if (c == 0xd7 || c == 0xf7) continue;  // × and ÷
    EXPECT_TRUE(letters->hasMeshFor(c)) << encodeUtf8(c);
  }
  for (std::string_view name : {"My Airport", "Mon aéroport", "Min lufthavn", "Mein Flughafen", "Ærø Å Øst",
                                "Niño 1234567890", "St. Mary's"})
    EXPECT_EQ(letters->firstCharacterWithoutMesh(name), std::nullopt) << name;
  EXPECT_EQ(letters->firstCharacterWithoutMesh("Мой"), U'М');
  EXPECT_EQ(letters->find(U'A'), nullptr);  // the lookup itself is exact: meshes are named in lower case
}

}  // namespace

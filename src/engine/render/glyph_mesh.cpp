#include "engine/render/glyph_mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/polygon_triangulation.h"

namespace {

// Outward normal in the outline's plane of the edge from a to b, for a contour that keeps the letter on its left.
Vec2 outwardNormal(Vec2 a, Vec2 b) { return math::normalized(Vec2{b.y - a.y, a.x - b.x}); }

// The side wall of one contour, walked with the letter on its left (filled contours counter-clockwise, holes
// clockwise). Each point gets one pair of vertices (front, back) when the outline is smooth there, two at a corner.
void addWall(Mesh& mesh, const std::vector<Vec2>& points, const std::vector<bool>& isJoin, bool forwards,
             float depth) {
  size_t n = points.size();
  auto point = [&](size_t i) { return points[forwards ? i : n - 1 - i]; };
  auto join = [&](size_t i) { return isJoin[forwards ? i : n - 1 - i]; };
  const float smoothCos = std::cos(glyphSmoothCornerDegrees * math::deg2rad);
  // Per point: the first vertex of the pair the edge into it uses, and of the pair the edge out of it uses.
  std::vector<uint32_t> into(n), outOf(n);
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = point(i);
    Vec2 before = outwardNormal(point((i + n - 1) % n), p);
    Vec2 after = outwardNormal(p, point((i + 1) % n));
    auto addPair = [&](Vec2 normal) {
      auto first = static_cast<uint32_t>(mesh.vertices.size());
      mesh.vertices.push_back({p.x, p.y, 0});
      mesh.vertices.push_back({p.x, p.y, depth});
      Vec3 n3{normal.x, normal.y, 0};
      mesh.normals.push_back(n3);
      mesh.normals.push_back(n3);
      return first;
    };
    if (!join(i) || glm::dot(before, after) >= smoothCos) {
      into[i] = outOf[i] = addPair(math::normalized(before + after));
    } else {
      into[i] = addPair(before);
      outOf[i] = addPair(after);
    }
  }
  std::vector<uint32_t>& triangles = mesh.triangles();
  for (size_t i = 0; i < n; ++i) {
    uint32_t pf = outOf[i], pb = outOf[i] + 1;
    uint32_t qf = into[(i + 1) % n], qb = into[(i + 1) % n] + 1;
    triangles.insert(triangles.end(), {pf, qf, qb, pf, qb, pb});
  }
}

// Where a corner of one contour lies on an edge of another (an ogonek or cedilla touching its letter), the edge
// gets a point there too: otherwise the two caps would meet in a T-junction, which shows as a crack when drawn.
void splitTouchedEdges(std::vector<std::vector<Vec2>>& points, std::vector<std::vector<bool>>& joins) {
  constexpr double onEdge = 1e-7;  // em
  std::vector<std::vector<Vec2>> split(points.size());
  std::vector<std::vector<bool>> splitJoins(points.size());
  for (size_t c = 0; c < points.size(); ++c) {
    const std::vector<Vec2>& contour = points[c];
    for (size_t i = 0; i < contour.size(); ++i) {
      glm::dvec2 a = contour[i], b = contour[(i + 1) % contour.size()];
      std::vector<std::pair<double, Vec2>> touching;
      for (size_t other = 0; other < points.size(); ++other) {
        if (other == c) continue;
        for (Vec2 p : points[other]) {
          glm::dvec2 r = p;
          double along = glm::dot(r - a, b - a) / glm::dot(b - a, b - a);
          if (along > 0 && along < 1 && glm::length(a + along * (b - a) - r) < onEdge) touching.emplace_back(along, p);
        }
      }
      std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
      split[c].push_back(contour[i]);
      splitJoins[c].push_back(joins[c][i]);
      for (const auto& [along, p] : touching) {
        split[c].push_back(p);
        splitJoins[c].push_back(true);
      }
    }
  }
  points = std::move(split);
  joins = std::move(splitJoins);
}

}  // namespace

Mesh makeGlyphMesh(GlyphOutline& outline, float depth) {
  Mesh mesh;
  std::vector<std::vector<Vec2>> polygons;
  std::vector<std::vector<bool>> joins;
  for (const auto& c : outline.contours()) {
    polygons.push_back(c.points);
    joins.push_back(c.isJoin);
  }
  if (polygons.size() > 1) splitTouchedEdges(polygons, joins);
  PolygonFill fill = triangulatePolygons(polygons);

  // Caps: every point once at the front and once at the back; the fill's counter-clockwise triangles face +z.
  size_t count = 0;
  for (const auto& p : polygons) count += p.size();
  mesh.vertices.reserve(count * 6);
  mesh.normals.reserve(count * 6);
  for (const auto& polygon : polygons)
    for (Vec2 p : polygon) {
      mesh.vertices.push_back({p.x, p.y, 0});
      mesh.normals.push_back({0, 0, -1});
    }
  for (const auto& polygon : polygons)
    for (Vec2 p : polygon) {
      mesh.vertices.push_back({p.x, p.y, depth});
      mesh.normals.push_back({0, 0, 1});
    }
  auto back = static_cast<uint32_t>(count);
  std::vector<uint32_t>& triangles = mesh.triangles();
  for (size_t t = 0; t + 2 < fill.triangles.size(); t += 3) {
    uint32_t a = fill.triangles[t], b = fill.triangles[t + 1], c = fill.triangles[t + 2];
    triangles.insert(triangles.end(), {a, c, b, back + a, back + b, back + c});
  }

  for (size_t c = 0; c < polygons.size(); ++c) {
    if (fill.roles[c] == PolygonFill::Role::unused) continue;
    bool turnsLeft = GlyphOutline::signedArea(polygons[c]) > 0;
    addWall(mesh, polygons[c], joins[c], turnsLeft == (fill.roles[c] == PolygonFill::Role::filled), depth);
  }
  mesh.markChanged();
  return mesh;
}

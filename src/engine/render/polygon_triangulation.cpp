#include "engine/render/polygon_triangulation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

using Point = glm::dvec2;

// Twice the signed area of the triangle o, a, b: positive when it turns counter-clockwise.
double cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool inTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool strictlyInTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
  return cross(a, b, p) > 0 && cross(b, c, p) > 0 && cross(c, a, p) > 0;
}

double signedArea(const std::vector<Point>& points, const std::vector<uint32_t>& ring) {
  double twice = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const Point& a = points[ring[i]];
    const Point& b = points[ring[(i + 1) % n]];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

bool contains(const std::vector<Point>& points, const std::vector<uint32_t>& ring, const Point& p) {
  bool inside = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const Point& a = points[ring[i]];
    const Point& b = points[ring[j]];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

// A counter-clockwise ring of point indices; bridged holes repeat the points at the ends of their bridges.
using Ring = std::vector<uint32_t>;

// The point m lies inside the ring's corner at position k (between its edges in and out of that point).
bool insideCorner(const std::vector<Point>& points, const Ring& ring, size_t k, const Point& m) {
  size_t n = ring.size();
  const Point& before = points[ring[(k + n - 1) % n]];
  const Point& at = points[ring[k]];
  const Point& after = points[ring[(k + 1) % n]];
  if (cross(before, at, after) >= 0) return cross(before, at, m) >= 0 && cross(at, after, m) >= 0;
  return cross(before, at, m) >= 0 || cross(at, after, m) >= 0;
}

// Joins a clockwise hole into the ring by a bridge from the hole's rightmost point to a ring point it sees: the
// nearest edge a ray towards +x meets, at its right end, unless ring points inside the triangle so formed hide
// that end; then the one of them closest in angle to the ray. False when no edge lies to the right.
bool bridgeHole(const std::vector<Point>& points, Ring& ring, const Ring& hole) {
  size_t m = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (points[hole[i]].x > points[hole[m]].x) m = i;
  const Point mp = points[hole[m]];
  size_t n = ring.size(), edge = n;
  double nearestX = std::numeric_limits<double>::infinity();
  for (size_t k = 0; k < n; ++k) {
    const Point& a = points[ring[k]];
    const Point& b = points[ring[(k + 1) % n]];
    // Only upward edges: the filled side of a counter-clockwise ring is on their left, where the hole is.
    if (!(a.y <= mp.y && mp.y <= b.y) || a.y == b.y) continue;
    double x = a.x + (mp.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x < mp.x || x >= nearestX) continue;
    nearestX = x;
    edge = k;
  }
  if (edge == n) return false;
  const Point hit{nearestX, mp.y};
  size_t k0 = edge, k1 = (edge + 1) % n;
  size_t best = points[ring[k0]].y == mp.y ? k0
                : points[ring[k1]].y == mp.y ? k1
                : points[ring[k0]].x > points[ring[k1]].x ? k0 : k1;
  const Point end = points[ring[best]];
  if (end != hit) {
    bool upper = cross(mp, hit, end) > 0;
    const Point& t1 = upper ? hit : end;
    const Point& t2 = upper ? end : hit;
    double bestTan = std::numeric_limits<double>::infinity(), bestDistance = 0;
    for (size_t k = 0; k < n; ++k) {
      const Point& r = points[ring[k]];
      if (r == end || r.x <= mp.x || !inTriangle(mp, t1, t2, r)) continue;
      double tan = std::abs(r.y - mp.y) / (r.x - mp.x);
      double distance = glm::length(r - mp);
      if (tan > bestTan || (tan == bestTan && distance >= bestDistance)) continue;
      if (!insideCorner(points, ring, k, mp)) continue;
      best = k;
      bestTan = tan;
      bestDistance = distance;
    }
  }
  // A bridged point appears twice: take the copy whose corner the bridge enters.
  const Point chosen = points[ring[best]];
  for (size_t k = 0; k < n; ++k)
    if (points[ring[k]] == chosen && insideCorner(points, ring, k, mp)) {
      best = k;
      break;
    }
  Ring merged;
  merged.reserve(n + hole.size() + 2);
  merged.insert(merged.end(), ring.begin(), ring.begin() + static_cast<ptrdiff_t>(best) + 1);
  for (size_t i = 0; i < hole.size(); ++i) merged.push_back(hole[(m + i) % hole.size()]);
  merged.push_back(hole[m]);
  merged.push_back(ring[best]);
  merged.insert(merged.end(), ring.begin() + static_cast<ptrdiff_t>(best) + 1, ring.end());
  ring = std::move(merged);
  return true;
}

// Cuts ears off a counter-clockwise ring until one triangle is left, the best-shaped ear first: long slivers (along
// a bridge, say) would flip over when the letter is inflated. When no ear is left (rounding in a bridged ring), the
// test is relaxed step by step, so the loop always ends.
void clipEars(const std::vector<Point>& points, const Ring& ring, std::vector<uint32_t>& triangles) {
  size_t n = ring.size();
  if (n < 3) return;
  std::vector<size_t> prev(n), next(n);
  for (size_t i = 0; i < n; ++i) {
    prev[i] = (i + n - 1) % n;
    next[i] = (i + 1) % n;
  }
  auto at = [&](size_t i) -> const Point& { return points[ring[i]]; };
  auto repeated = [&](size_t b) { return at(prev[b]) == at(b) || at(b) == at(next[b]) || at(prev[b]) == at(next[b]); };
  // No reflex point of the rest of the ring lies in the triangle (on its edges too, unless `relaxed`).
  auto isEar = [&](size_t b, bool relaxed) {
    size_t a = prev[b], c = next[b];
    const Point &pa = at(a), &pb = at(b), &pc = at(c);
    for (size_t p = next[c]; p != a; p = next[p]) {
      const Point& q = at(p);
      if (q == pa || q == pb || q == pc || cross(at(prev[p]), q, at(next[p])) > 0) continue;
      if (relaxed ? strictlyInTriangle(pa, pb, pc, q) : inTriangle(pa, pb, pc, q)) return false;
    }
    return true;
  };
  // Leniency 0: strict ears; 1: points on the edges allowed; 2: any convex corner; 3: any corner.
  // The score of a corner: its triangle's shape, from 0 (flat) to 1 (equilateral); 2 for a point met twice in a row
  // (the end of a bridge, a spike back onto itself), cut first and without a triangle; -1 when it cannot be cut.
  // A corner on the straight line between its neighbours waits: cutting it would leave a diagonal running along
  // two edges through it, a crack once drawn.
  auto score = [&](size_t b, int leniency) -> double {
    if (repeated(b)) return 2;
    const Point &pa = at(prev[b]), &pb = at(b), &pc = at(next[b]);
    double twiceArea = cross(pa, pb, pc);
    if (leniency < 3 && twiceArea <= 0) return -1;
    if (leniency < 2 && !isEar(b, leniency >= 1)) return -1;
    double edges = glm::dot(pb - pa, pb - pa) + glm::dot(pc - pb, pc - pb) + glm::dot(pa - pc, pa - pc);
    return std::max(0.0, 2 * std::sqrt(3.0) * twiceArea / edges);
  };
  std::vector<double> scores(n);
  std::vector<bool> alive(n, true);
  auto rescore = [&](int leniency) {
    for (size_t i = 0; i < n; ++i)
      if (alive[i]) scores[i] = score(i, leniency);
  };
  rescore(0);
  int leniency = 0;
  bool fresh = true;  // every score is of the ring as it is now
  size_t remaining = n;
  while (remaining > 3) {
    size_t best = n;
    for (size_t i = 0; i < n; ++i)
      if (alive[i] && scores[i] >= 0 && (best == n || scores[i] > scores[best])) best = i;
    if (best == n) {
      // A cut rescores only its two neighbours, yet it can turn other corners into ears (it takes a point away
      // that stood in their triangles): a full look finds those before the test is relaxed.
      if (fresh) leniency = std::min(leniency + 1, 3);
      rescore(leniency);
      fresh = true;
      continue;
    }
    size_t a = prev[best], c = next[best];
    if (!repeated(best)) triangles.insert(triangles.end(), {ring[a], ring[best], ring[c]});
    next[a] = c;
    prev[c] = a;
    alive[best] = false;
    --remaining;
    if (leniency > 0) {
      leniency = 0;
      rescore(0);
      fresh = true;
    } else {
      scores[a] = score(a, 0);
      scores[c] = score(c, 0);
      fresh = false;
    }
  }
  size_t i = 0;
  while (!alive[i]) ++i;
  size_t a = prev[i], c = next[i];
  if (!repeated(i)) triangles.insert(triangles.end(), {ring[a], ring[i], ring[c]});
}

// Positive when d lies inside the circle through the counter-clockwise triangle a, b, c.
double inCircle(const Point& a, const Point& b, const Point& c, const Point& d) {
  Point ad = a - d, bd = b - d, cd = c - d;
  return glm::dot(ad, ad) * (bd.x * cd.y - cd.x * bd.y) + glm::dot(bd, bd) * (cd.x * ad.y - ad.x * cd.y) +
         glm::dot(cd, cd) * (ad.x * bd.y - bd.x * ad.y);
}

// Where two triangles form a convex quadrilateral and the other diagonal makes them rounder (the Delaunay test),
// swaps the diagonal: ear clipping leaves slivers that the outline does not force, and slivers flip over when the
// letter is inflated. Only triangles from `first` on are looked at; outline edges are never swapped.
void swapToRounder(const std::vector<Point>& points, std::vector<uint32_t>& triangles, size_t first) {
  constexpr double margin = 1e-12;  // em⁴: points on one circle (a flattened arc) are left as they are
  uint32_t* corner = triangles.data() + first;
  const int halfEdges = static_cast<int>(triangles.size() - first);
  // Half-edge e runs from corner[e] to the next corner of its triangle; opposite[e] runs back along it, or is -1.
  auto next = [](int e) { return e - e % 3 + (e + 1) % 3; };
  std::vector<int> opposite(halfEdges, -1);
  {
    std::vector<std::pair<uint64_t, int>> byEdge(halfEdges);
    for (int e = 0; e < halfEdges; ++e) {
      uint32_t a = corner[e], b = corner[next(e)];
      byEdge[e] = {(static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b), e};
    }
    std::sort(byEdge.begin(), byEdge.end());
    for (size_t i = 0; i + 1 < byEdge.size(); ++i) {
      bool pair = byEdge[i].first == byEdge[i + 1].first && (i + 2 == byEdge.size() || byEdge[i + 2].first != byEdge[i].first) &&
                  (i == 0 || byEdge[i - 1].first != byEdge[i].first);
      if (!pair) continue;
      opposite[byEdge[i].second] = byEdge[i + 1].second;
      opposite[byEdge[i + 1].second] = byEdge[i].second;
    }
  }
  std::vector<int> pending;
  for (int e = 0; e < halfEdges; ++e)
    if (opposite[e] > e) pending.push_back(e);
  auto link = [&](int e, int o) {
    opposite[e] = o;
    if (o >= 0) opposite[o] = e;
  };
  for (int budget = 16 * halfEdges; !pending.empty() && budget > 0; --budget) {
    int h1 = pending.back();
    pending.pop_back();
    int h2 = opposite[h1];
    if (h2 < 0) continue;
    // Triangle 1 runs u, v, w with the edge u → v; triangle 2 runs v, u, x.
    uint32_t u = corner[h1], v = corner[next(h1)], w = corner[next(next(h1))], x = corner[next(next(h2))];
    const Point &pu = points[u], &pv = points[v], &pw = points[w], &px = points[x];
    if (inCircle(pu, pv, pw, px) <= margin || cross(pw, pu, px) <= 0 || cross(px, pv, pw) <= 0) continue;
    int vw = opposite[next(h1)], wu = opposite[next(next(h1))];
    int ux = opposite[next(h2)], xv = opposite[next(next(h2))];
    // Rewritten as w, u, x and x, v, w: the new diagonal is the last edge of each.
    int t1 = h1 - h1 % 3, t2 = h2 - h2 % 3;
    corner[t1] = w, corner[t1 + 1] = u, corner[t1 + 2] = x;
    corner[t2] = x, corner[t2 + 1] = v, corner[t2 + 2] = w;
    link(t1, wu);
    link(t1 + 1, ux);
    link(t2, xv);
    link(t2 + 1, vw);
    link(t1 + 2, t2 + 2);
    for (int e : {t1, t1 + 1, t2, t2 + 1})
      if (opposite[e] >= 0) pending.push_back(e);
  }
}

}  // namespace

PolygonFill triangulatePolygons(const std::vector<std::vector<Vec2>>& contours) {
  PolygonFill fill;
  fill.roles.assign(contours.size(), PolygonFill::Role::unused);
  std::vector<Point> points;
  std::vector<Ring> rings(contours.size());
  std::vector<double> areas(contours.size(), 0);
  size_t largest = contours.size();
  for (size_t c = 0; c < contours.size(); ++c) {
    for (const Vec2& p : contours[c]) {
      rings[c].push_back(static_cast<uint32_t>(points.size()));
      points.emplace_back(p.x, p.y);
    }
    if (rings[c].size() < 3) continue;
    areas[c] = signedArea(points, rings[c]);
    if (areas[c] != 0 && (largest == contours.size() || std::abs(areas[c]) > std::abs(areas[largest]))) largest = c;
  }
  if (largest == contours.size()) return fill;
  bool filledTurnsLeft = areas[largest] > 0;
  for (size_t c = 0; c < contours.size(); ++c) {
    if (areas[c] == 0) continue;
    fill.roles[c] = (areas[c] > 0) == filledTurnsLeft ? PolygonFill::Role::filled : PolygonFill::Role::hole;
    // Filled rings counter-clockwise, holes clockwise.
    if ((areas[c] > 0) != (fill.roles[c] == PolygonFill::Role::filled)) std::reverse(rings[c].begin(), rings[c].end());
  }
  // Each hole belongs to the smallest filled region around it.
  std::vector<std::vector<size_t>> holesOf(contours.size());
  for (size_t h = 0; h < contours.size(); ++h) {
    if (fill.roles[h] != PolygonFill::Role::hole) continue;
    size_t owner = contours.size();
    for (size_t c = 0; c < contours.size(); ++c)
      if (fill.roles[c] == PolygonFill::Role::filled && contains(points, rings[c], points[rings[h][0]]) &&
          (owner == contours.size() || std::abs(areas[c]) < std::abs(areas[owner])))
        owner = c;
    if (owner == contours.size())
      fill.roles[h] = PolygonFill::Role::unused;
    else
      holesOf[owner].push_back(h);
  }
  auto rightmost = [&](size_t c) {
    double x = -std::numeric_limits<double>::infinity();
    for (uint32_t i : rings[c]) x = std::max(x, points[i].x);
    return x;
  };
  for (size_t c = 0; c < contours.size(); ++c) {
    if (fill.roles[c] != PolygonFill::Role::filled) continue;
    // Holes further right first: a later hole's bridge may then end on an earlier one.
    std::vector<size_t>& holes = holesOf[c];
    std::sort(holes.begin(), holes.end(), [&](size_t a, size_t b) { return rightmost(a) > rightmost(b); });
    Ring ring = rings[c];
    for (size_t h : holes)
      if (!bridgeHole(points, ring, rings[h])) fill.roles[h] = PolygonFill::Role::unused;
    size_t first = fill.triangles.size();
    clipEars(points, ring, fill.triangles);
    swapToRounder(points, fill.triangles, first);
  }
  return fill;
}

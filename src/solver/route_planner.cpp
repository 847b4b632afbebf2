/*
 * Finds flyable ways between two airports by grid search and then pulls them straight.
 * LevelGeometry::of copies tiles, obstacles and airport paths out of a run, so the planner does
 * not need the run afterwards. The constructor keeps the tiles whose centres are clear of scenery;
 * ways() joins grid legs over those tiles, straightens them, drops the blocked and near-identical
 * ones and stores the result per ordered airport pair. Obstacle and map tests work on the ground
 * plane and ignore height.
 */
#include "solver/route_planner.h"

#include <algorithm>
#include <array>
#include <limits>

#include "level/airplane.h"
#include "level/airport.h"
#include "level/gameplay_objects.h"
#include "routes/hex_grid.h"
#include "routes/multistep_path.h"
#include "routes/path_selection.h"
#include "routes/pathfinder.h"
#include "solver/level_run.h"

namespace {
Vec3 atHeight(Vec3 p, float height) { return {p.x, height, p.z}; }

float pathLength(const std::vector<Vec3>& points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += math::distance(points[i - 1], points[i]);
  return length;
}

// Ground distance from a point to a segment.
float distanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  Vec2 q{p.x, p.z}, u{a.x, a.z}, v{b.x, b.z};
  Vec2 d = v - u;
  float lengthSquared = glm::dot(d, d);
  // t is where the nearest point lies along the segment, held between its ends. From a (0,0) to b
  // (10,0), the point (3,4) gives t = 30/100 = 0.3 and a distance of 4. A segment of zero length
  // takes t = 0, which avoids a division by zero and measures to a.
  float t = lengthSquared > 0 ? std::clamp(glm::dot(q - u, d) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(q - (u + d * t));
}

// How far apart two ways run: the mean distance from the points of one to the other.
float separation(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  // Measured from a's points to b's segments only, so swapping the arguments can change the
  // result.
  float sum = 0;
  for (Vec3 p : a) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < b.size(); ++i) nearest = std::min(nearest, distanceToSegment(p, b[i - 1], b[i]));
    sum += nearest;
  }
  return a.empty() ? 0 : sum / static_cast<float>(a.size());
}
}  // namespace

LevelGeometry LevelGeometry::of(LevelRun& run) {
  LevelGeometry g;
  if (PathSelection* drawing = run.drawing()) g.flyHeight = drawing->flyHeight;
  if (HexGrid* grid = run.grid()) g.tiles = grid->validGridPoints;
  g.map.insert(g.tiles.begin(), g.tiles.end());
  GameplayObjects* objects = run.objects();
  if (!objects) return g;
  for (const GameplayObjects::StaticCollider& c : objects->staticColliders)
    g.scenery.push_back({{c.position.x, 0, c.position.z}, c.radius});
  for (const Ref<Airport>& ref : objects->airports) {
    AirportWays ways;
    if (Airport* airport = ref.get()) {
      ways.position = airport->transform().position();
      if (MultistepPath* path = airport->takeoffPath()) ways.takeoff = *path->worldPoints();
      if (MultistepPath* path = airport->landingPath()) ways.landing = *path->worldPoints();
    }
    // Pushed even when the reference is null: ways() looks airports up by their index in the
    // level, and empty paths then simply give no way.
    g.airports.push_back(std::move(ways));
  }
  return g;
}

bool LevelGeometry::isClear(Vec3 from, Vec3 to, float clearance) const {
  for (const Circle& c : scenery)
    if (distanceToSegment(c.position, from, to) < c.radius + clearance) return false;
  return true;
}

bool LevelGeometry::staysOverMap(Vec3 from, Vec3 to) const {
  // The length is cut to whole steps, so 5.7 units give 5 steps of 1.14, and a very short segment
  // still has both its ends tested.
  int steps = std::max(1, static_cast<int>(math::distance(from, to)));
  for (int i = 0; i <= steps; ++i) {
    Vec3 p = math::lerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps));
    if (!map.count(GridPoint(Vec3{p.x, 0, p.z}))) return false;
  }
  return true;
}

RoutePlanner::RoutePlanner(LevelGeometry geometry) : geometry_(std::move(geometry)) {
  for (GridPoint tile : geometry_.tiles) {
    Vec3 centre = tile.worldPoint();
    bool clear = std::none_of(geometry_.scenery.begin(), geometry_.scenery.end(), [&](const LevelGeometry::Circle& c) {
      return math::distance(c.position, Vec3{centre.x, 0, centre.z}) < c.radius + sceneryClearance;
    });
    if (clear) freeTiles_.push_back(tile);
  }
}

GridPoint RoutePlanner::nearestFreeTile(Vec3 point) const {
  // On a tie the earlier tile stays. Without free tiles this would return a default GridPoint, so
  // ways() returns before calling it.
  GridPoint best;
  float bestDistance = std::numeric_limits<float>::max();
  for (GridPoint tile : freeTiles_) {
    Vec3 c = tile.worldPoint();
    float d = math::distance(Vec3{c.x, 0, c.z}, Vec3{point.x, 0, point.z});
    if (d < bestDistance) {
      bestDistance = d;
      best = tile;
    }
  }
  return best;
}

std::vector<Vec3> RoutePlanner::gridWay(GridPoint from, GridPoint to) {
  Pathfinder pathfinder(freeTiles_);
  std::array<GridPoint, 1000> results;
  int count = pathfinder.findPath(from, to, results);
  std::vector<Vec3> points;
  for (int i = 0; i < count; ++i) points.push_back(atHeight(results[static_cast<size_t>(i)].worldPoint(), geometry_.flyHeight));
  return points;
}

std::vector<Vec3> RoutePlanner::straightened(const std::vector<Vec3>& points) const {
  if (points.size() < 3) return points;
  std::vector<Vec3> result{points.front()};
  // From point i, the farthest point that can be reached in a clear line over the map comes next.
  // The immediate neighbour is accepted untested, so the loop always advances. With five points,
  // if 0 to 4 and 0 to 3 are blocked but 0 to 2 and 2 to 4 are clear, the result is 0, 2, 4.
  size_t i = 0;
  while (i + 1 < points.size()) {
    size_t j = points.size() - 1;
    while (j > i + 1 && !(geometry_.isClear(points[i], points[j], sceneryClearance) &&
                          geometry_.staysOverMap(points[i], points[j])))
      --j;
    result.push_back(points[j]);
    i = j;
  }
  return result;
}

const std::vector<Way>& RoutePlanner::ways(int from, int to) {
  auto key = std::pair{from, to};
  if (auto it = ways_.find(key); it != ways_.end()) return it->second;
  // The entry is made before the checks, so a pair without a way is remembered as empty and not
  // searched again. Later insertions into a std::map leave the returned reference valid.
  std::vector<Way>& found = ways_[key];
  if (from == to || from < 0 || to < 0 || static_cast<size_t>(std::max(from, to)) >= geometry_.airports.size() ||
      freeTiles_.empty())
    return found;
  const LevelGeometry::AirportWays& a = geometry_.airports[static_cast<size_t>(from)];
  const LevelGeometry::AirportWays& b = geometry_.airports[static_cast<size_t>(to)];
  if (a.takeoff.empty() || b.landing.empty()) return found;
  Vec3 start = atHeight(a.takeoff.back(), geometry_.flyHeight), end = atHeight(b.landing.front(), geometry_.flyHeight);
  GridPoint first = nearestFreeTile(start), last = nearestFreeTile(end);

  // A way through `via` (none: the plain way), from the take-off path's end to the landing path's start.
  auto wayThrough = [&](const GridPoint* via) -> std::optional<Way> {
    std::vector<Vec3> points{start};
    std::vector<Vec3> leg = gridWay(first, via ? *via : last);
    if (leg.empty()) return std::nullopt;
    points.insert(points.end(), leg.begin(), leg.end());
    if (via) {
      std::vector<Vec3> second = gridWay(*via, last);
      if (second.empty()) return std::nullopt;
      points.insert(points.end(), second.begin() + 1, second.end());
    }
    points.push_back(end);
    Way way;
    way.points = straightened(points);
    for (size_t i = 1; i < way.points.size(); ++i)
      if (!geometry_.isClear(way.points[i - 1], way.points[i], sceneryClearance - 1)) return std::nullopt;
    way.length = pathLength(way.points);
    return way;
  };

  std::optional<Way> plain = wayThrough(nullptr);
  if (!plain) return found;
  // The pathfinder is greedy, not shortest: a detour through another tile can be the shorter way.
  std::vector<Way> candidates{*plain};
  for (GridPoint via : freeTiles_) {
    if (via == first || via == last) continue;
    std::optional<Way> detour = wayThrough(&via);
    // With a plain way of 40 the limit is 40 * 1.6 + 12 = 76; the fixed 12 leaves short ways some
    // room for a detour.
    if (detour && detour->length <= plain->length * 1.6f + 12) candidates.push_back(*detour);
  }
  // The plain way was put in first, so the stable sort keeps it ahead of detours of equal length.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Way& x, const Way& y) { return x.length < y.length; });
  for (const Way& way : candidates) {
    if (static_cast<int>(found.size()) >= mostWays) break;
    bool distinct = std::all_of(found.begin(), found.end(),
                                [&](const Way& w) { return separation(way.points, w.points) > 4; });
    if (distinct) found.push_back(way);
  }
  return found;
}

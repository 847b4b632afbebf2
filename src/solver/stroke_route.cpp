/*
 * Turns a planned way into the points of a drawn stroke, then joins that stroke with the take-off
 * and landing paths into one route. strokeAlong samples the way and filters out points that crowd
 * the last one. routeOfStroke trims a copy of those points at both ends and lets a Multilist put
 * the parts together in flying order.
 */
#include "solver/stroke_route.h"

#include <memory>

#include "routes/list_methods.h"
#include "routes/multilist.h"
#include "routes/path_selection.h"
#include "solver/route_planner.h"

namespace {
constexpr float drawnSpacing = 2;  // units between drawn points: short enough that the blended seams stay close
constexpr float minimumSpacing = 1;  // route drawing adds no point nearer than this to the last
constexpr int shortestFlownPart = 7;

Vec3 atHeight(Vec3 p, float height) { return {p.x, height, p.z}; }
}  // namespace

Stroke strokeAlong(const Way& way, Vec3 airplane, Vec3 lift, int64_t firstFrame, float flyHeight) {
  Stroke stroke;
  stroke.firstFrame = firstFrame;
  auto add = [&](Vec3 p) {
    p = Stroke::asWritten(atHeight(p, flyHeight));
    // Spacing is measured on points already passed through asWritten, so it holds for the stored
    // values. The extra 0.01 keeps a point clear of the exact limit.
    if (stroke.points.empty() || math::distance(stroke.points.back(), p) >= minimumSpacing + 0.01f)
      stroke.points.push_back(p);
  };
  add(airplane);
  if (way.points.empty()) return stroke;
  add(way.points.front());
  for (size_t i = 1; i < way.points.size(); ++i) {
    Vec3 a = atHeight(way.points[i - 1], flyHeight), b = atHeight(way.points[i], flyHeight);
    // At least one step, so two equal way points cause no division by zero. A leg of 5 units gets
    // ceil(2.5) = 3 steps of about 1.67.
    int steps = std::max(1, static_cast<int>(std::ceil(math::distance(a, b) / drawnSpacing)));
    for (int k = 1; k <= steps; ++k) add(math::lerpUnclamped(a, b, static_cast<float>(k) / static_cast<float>(steps)));
  }
  add(lift);
  return stroke;
}

std::vector<Vec3> routeOfStroke(const std::vector<Vec3>& takeoff, const Stroke& stroke,
                                const std::vector<Vec3>& landing) {
  const std::vector<Vec3>& drawn = stroke.points;
  if (drawn.size() < 3) return {};
  auto flown = std::make_shared<PointList>(drawn);
  if (!takeoff.empty()) {
    int from = ListMethods::closestPointIndex(*flown, takeoff.back(), 0.1f);
    if (from > 0) flown->erase(flown->begin(), flown->begin() + from);
  }
  // The end is searched in the list already cut at its start, so the index counts from the new
  // first point.
  if (!landing.empty()) {
    int to = ListMethods::closestPointIndex(*flown, landing.front(), -0.1f);
    if (to >= 0) flown->resize(static_cast<size_t>(to) + 1);
  }
  // Too little left after the cuts: a straight line replaces it, from one seventh of the way up to
  // exactly the last drawn point.
  if (static_cast<int>(flown->size()) < shortestFlownPart) {
    flown->clear();
    for (int k = 1; k <= shortestFlownPart; ++k)
      flown->push_back(math::lerpUnclamped(drawn.front(), drawn.back(), static_cast<float>(k) / shortestFlownPart));
  }
  Multilist route;
  route.blendIndicies = PathSelection::blendIndicies;
  if (!takeoff.empty()) route.add(std::make_shared<PointList>(takeoff));
  route.add(flown);
  if (!landing.empty()) route.add(std::make_shared<PointList>(landing));
  return route.toArray();
}
